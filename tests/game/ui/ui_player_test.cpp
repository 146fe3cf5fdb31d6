/*
 * Drives the player HUD through global events and checks what it shows, saves, sends to analytics
 * and does to game time. The fixture listens for control changes during the whole test, so a test
 * can compare side effects as well as what is on screen. A test calls startHud before it reads
 * `hud`, then raises events or clicks, and runs frames where an effect takes time. Data that a
 * hero should start from has to be saved before startHud.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/run_state.hpp"
#include "hud_world.hpp"

namespace {

using hud_test_support::HudWorldTest;

class UIPlayerTest : public HudWorldTest {
 protected:
  // Subscribes before the test body runs, so a control change raised while the HUD starts is
  // recorded too; the cases that expect an empty list depend on that.
  void SetUp() override {
    EventManager::OnActiveControlInPlayer.subscribe(this, &UIPlayerTest::onControl);
    ResetRunState();
  }
  // The event is global and was given a pointer to this fixture, so the subscription has to end
  // before the fixture is destroyed.
  void TearDown() override {
    EventManager::OnActiveControlInPlayer.unsubscribe(this, &UIPlayerTest::onControl);
    HudWorldTest::TearDown();
  }
  void onControl(bool isActive) { control.push_back(isActive); }

  // Reads the level out of the first parameter of each "player" event. A missing parameter or one
  // of another type throws, which fails the test instead of giving a wrong level.
  std::vector<std::uint32_t> playerEvents() const {
    std::vector<std::uint32_t> levels;
    for (const auto& entry : analytics.events("player")) {
      levels.push_back(std::get<std::uint32_t>(entry.params.at(0).second));
    }
    return levels;
  }

  std::vector<bool> control;
};

// One run of gains and the state expected after it. A level's target is the experience step times
// the level, and reaching it carries the rest over to the next level.
struct LevelCase {
  const char* name;
  std::uint32_t savedLevel;  // 0: a new hero from the configuration (level 1)
  std::vector<std::uint32_t> gains;
  std::string levelText;
  float barFill;
  bool choiceOpen;
  std::vector<std::uint32_t> playerEvents;
  std::uint32_t savedStep = 100;  // the saved hero's experience step
};

class UIPlayerLevelTest : public UIPlayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UIPlayerLevelTest, ShowsTheLevelAndOpensOneChoicePerLevelUp) {
  const LevelCase& c = GetParam();
  // Level 0 saves nothing, so the HUD finds no stored hero. Otherwise the save has to come before
  // startHud.
  if (c.savedLevel != 0) {
    Player::Data stored;
    stored.level = c.savedLevel;
    stored.increaseExpirience = c.savedStep;
    SaveDataManagar::Save("playerData", stored);
  }
  startHud();
  EXPECT_FALSE(hud.choice->entity().activeSelf()) << "the first frame puts the windows away";
  for (std::uint32_t gain : c.gains) EventManager::OnGiveExpirience.raise(gain);
  openingDone();

  EXPECT_EQ(hud.level->text(), c.levelText);
  EXPECT_NEAR(hud.bar->fillAmount(), c.barFill, 1e-6f);
  EXPECT_EQ(hud.choice->entity().activeSelf(), c.choiceOpen);
  EXPECT_EQ(timeScale(), c.choiceOpen ? 0.0f : 1.0f);
  EXPECT_EQ(shownCards(), c.choiceOpen ? 3u : 0u);
  // Opening the choice takes control away once, however many levels were gained. The choice is
  // still open here, so no `true` has followed.
  EXPECT_EQ(control, c.choiceOpen ? std::vector<bool>{false} : std::vector<bool>{});
  // A gain that passes several levels sends one event with the last level: 350 from level 1 gives
  // {3}, not {2, 3}.
  EXPECT_EQ(playerEvents(), c.playerEvents);
}

// With a step of 100, a gain of 350 at level 1 pays 100 and then 200, which leaves 50 of level 3's
// 300. From level 3, 750 pays 300 and 400, which leaves 50 of 500, a bar of 0.1. A gain of 1500
// pays 100 to 500 exactly and ends at level 6 with an empty bar.
INSTANTIATE_TEST_SUITE_P(
    Gains, UIPlayerLevelTest,
    ::testing::Values(LevelCase{"StartAtLevelOne", 0, {}, "等级 1", 0.0f, false, {}},
                      LevelCase{"BelowTheTarget", 0, {40}, "等级 1", 0.4f, false, {}},
                      LevelCase{"OneLevel", 0, {100}, "等级 2", 0.0f, true, {2}},
                      LevelCase{
                          "TwoLevelsInOneGain", 0, {350}, "等级 3", 50.0f / 300.0f, true, {3}},
                      LevelCase{"ThreeToFiveInOneGain", 3, {750}, "等级 5", 0.1f, true, {5}},
                      // Five levels at once still give one choice of three cards.
                      LevelCase{"MoreLevelsThanCards", 0, {1500}, "等级 6", 0.0f, true, {6}},
                      // No target to reach: the bar stays empty and no level comes.
                      LevelCase{"StepOfZero", 1, {40}, "等级 1", 0.0f, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPlayerTest, TheFrameFillsOnUnscaledTimeWhenTheHudIsShown) {
  startHud();
  // Time is stopped before the HUD is shown again, so a fill that ran on game time would stay at
  // 0.
  timeManager->Stop();
  hud.player->entity().setActive(false);
  hud.player->entity().setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(hud.frame->fillAmount(), 0.0f) << "emptied at the end of the frame";
  frames(1);
  EXPECT_FLOAT_EQ(hud.frame->fillAmount(), 0.5f) << "twice the unscaled frame time";
  frames(1);
  EXPECT_FLOAT_EQ(hud.frame->fillAmount(), 1.0f);
}

// Speed 13 / 2 flashes: up to alpha 0.7 in one frame, back down at a third of that speed.
TEST_F(UIPlayerTest, AFlashRunsOnceAtATimeOnGameTime) {
  // The 0.5 filled per frame in the test above means a frame of 0.25 s. Rising at 6.5 per second
  // would pass 0.7 in one frame, so it is capped there. Falling takes off about 0.54 per frame:
  // 0.7, then about 0.16, then 0.
  startHud();
  EventManager::OnPlayerTakeDamage.raise();
  EXPECT_TRUE(hud.player->isChangeColorTakeDamage());
  frames(1);
  EXPECT_FLOAT_EQ(hud.overlay->color().a, 0.7f);
  EventManager::OnPlayerTakeDamage.raise();  // ignored: a flash is running
  frames(1);
  EXPECT_NEAR(hud.overlay->color().a, 0.7f - 6.5f / 3.0f * kFrame, 1e-5f);
  frames(1);
  EXPECT_FLOAT_EQ(hud.overlay->color().a, 0.0f);
  EXPECT_FALSE(hud.player->isChangeColorTakeDamage()) << "the second hit started nothing";
  EXPECT_FLOAT_EQ(hud.overlay->color().r, 1.0f);

  timeManager->Stop();
  // The running flag goes up as soon as the event is raised, while the colour waits for game time
  // to move.
  EventManager::OnPlayerTakeDamage.raise();
  frames(3);
  EXPECT_FLOAT_EQ(hud.overlay->color().a, 0.0f) << "a stopped game holds the flash";
  EXPECT_TRUE(hud.player->isChangeColorTakeDamage());
  timeManager->Resume();
  frames(1);
  EXPECT_FLOAT_EQ(hud.overlay->color().a, 0.7f);
}

TEST_F(UIPlayerTest, RareCrystalsFirstAvailableShowTheHighlightOnceAcrossRuns) {
  startHud();
  EXPECT_FALSE(hud.highlight->activeSelf());
  EXPECT_FALSE(hud.badge->activeSelf()) << "a HUD with a highlight starts without the badge";

  EventManager::OnAvailableRareCrystal.raise(true);
  EXPECT_TRUE(hud.highlight->activeSelf());
  EXPECT_TRUE(hud.badge->activeSelf());
  EXPECT_TRUE(saved<UIPlayerData>("UIPlayer")->isActiveRareCrystal);
  EXPECT_EQ(analytics.events("tutorial").size(), 1u);
  timeManager->Stop();
  frames(7);
  EXPECT_EQ(hud.highlight->transform().localScale(), glm::vec3(1.0f)) << "scaled in unscaled";

  EventManager::OnAvailableRareCrystal.raise(false);
  EXPECT_FALSE(hud.badge->activeSelf());

  // The saved flag has to outlive the world: the new HUD loads it and keeps the highlight hidden,
  // while the badge still follows availability.
  restartWorld();  // builds a new HUD into `hud`
  EXPECT_TRUE(hud.player->data().isActiveRareCrystal);
  EventManager::OnAvailableRareCrystal.raise(true);
  EXPECT_FALSE(hud.highlight->activeSelf()) << "already shown in an earlier run";
  EXPECT_TRUE(hud.badge->activeSelf());
}

TEST_F(UIPlayerTest, TheCrystalButtonTogglesThePanelAndGameTime) {
  startHud();
  EventManager::OnAvailableRareCrystal.raise(true);
  EXPECT_FALSE(hud.crystalPanel->activeSelf());

  struct Press {
    bool panelOpen;
    float timeScale;
  };
  // The third press shows that closing leaves the button ready to open the panel again.
  for (const Press& expected : {Press{true, 0.0f}, Press{false, 1.0f}, Press{true, 0.0f}}) {
    ASSERT_TRUE(hud.crystalButton->click());
    EXPECT_EQ(hud.crystalPanel->activeSelf(), expected.panelOpen);
    EXPECT_EQ(hud.badgeText->entity().activeSelf(), !expected.panelOpen);
    EXPECT_EQ(timeScale(), expected.timeScale);
    EXPECT_FALSE(hud.highlight->activeSelf());
  }
}

}  // namespace
