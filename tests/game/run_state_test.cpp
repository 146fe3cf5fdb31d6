#include "game/run_state.hpp"

#include <gtest/gtest.h>

#include "game/core/event_manager.hpp"
#include "game/enemies/robber_animation_event.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/tutorial_manager.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/ui/ui_setting.hpp"

namespace {

struct Follower {
  void on() {}
};

// Everything set the way a finished run may leave it; after the reset a new run finds the app as
// a fresh start does, except the hub, whose subscribers stay until they let go themselves.
TEST(RunStateTest, ResetForgetsWhatTheLastRunLeftButKeepsTheHubsSubscribers) {
  const struct {
    const char* name;
    bool* flag;
  } flags[] = {
      {"TutorialManager::_isToCutDownTree", &TutorialManager::_isToCutDownTree},
      {"TutorialManager::_isBoxingFilling", &TutorialManager::_isBoxingFilling},
      {"TutorialManager::_isOpenLocation", &TutorialManager::_isOpenLocation},
      {"TutorialManager::_isOpenAccumulateShopTree", &TutorialManager::_isOpenAccumulateShopTree},
      {"TutorialManager::_isOpenAccumulateShopCrystal",
       &TutorialManager::_isOpenAccumulateShopCrystal},
      {"TutorialManager::_isRareCrystal", &TutorialManager::_isRareCrystal},
      {"LevelManager::isClearData", &LevelManager::isClearData},
  };
  for (const auto& entry : flags) *entry.flag = true;
  Follower follower;
  RobberAnimationEvent::OnTakePrincess.subscribe(&follower, &Follower::on);
  RobberAnimationEvent::OnEndTakePrincess.subscribe(&follower, &Follower::on);
  EventManager::OnVictory.subscribe(&follower, &Follower::on);

  ResetRunState();

  for (const auto& entry : flags) EXPECT_FALSE(*entry.flag) << entry.name;
  EXPECT_TRUE(RobberAnimationEvent::OnTakePrincess.empty());
  EXPECT_TRUE(RobberAnimationEvent::OnEndTakePrincess.empty());
  EXPECT_EQ(EventManager::OnVictory.size(), 1u);
  EventManager::OnVictory.unsubscribe(&follower, &Follower::on);
}

// The accumulating shops' tutorials have not run and the settings are on, whatever the last run
// left.
TEST(RunStateTest, ResetClearsTheShopTutorialsAndSwitchesTheSettingsOn) {
  ResourceAccumulateShopMain::IsTutorTree = true;
  ResourceAccumulateShopMain::IsTutorCrystal = true;
  UISetting::Sound = false;
  UISetting::Vibration = false;

  ResetRunState();

  EXPECT_FALSE(ResourceAccumulateShopMain::IsTutorTree);
  EXPECT_FALSE(ResourceAccumulateShopMain::IsTutorCrystal);
  EXPECT_TRUE(UISetting::Sound);
  EXPECT_TRUE(UISetting::Vibration);
}

}  // namespace
