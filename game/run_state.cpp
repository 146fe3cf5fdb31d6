#include "game/run_state.hpp"

#include "game/enemies/robber_animation_event.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/tutorial_manager.hpp"
#include "game/ui/ui_setting.hpp"

void ResetRunState() {
  TutorialManager::_isToCutDownTree = false;
  TutorialManager::_isBoxingFilling = false;
  TutorialManager::_isOpenLocation = false;
  TutorialManager::_isOpenAccumulateShopTree = false;
  TutorialManager::_isOpenAccumulateShopCrystal = false;
  TutorialManager::_isRareCrystal = false;
  LevelManager::isClearData = false;
  UISetting::Vibration = true;
  // Units' static events belong to the run: whoever followed the last run's robbers left with it.
  RobberAnimationEvent::OnTakePrincess.clear();
  RobberAnimationEvent::OnEndTakePrincess.clear();
}
