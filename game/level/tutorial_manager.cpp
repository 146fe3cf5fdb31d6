/*
 * Sends one analytics event per tutorial step. The public methods each pass their own static flag,
 * parameter and value to sendOnce, which returns early once that flag is set. The flags belong to
 * the process and not to a world, so a step stays silent after a world change.
 */
#include "game/level/tutorial_manager.hpp"

namespace {

void sendOnce(bool& flag, engine::AnalyticsService* analytics, const char* parameter,
              const char* value) {
  if (flag) return;
  if (analytics != nullptr) analytics->customEvent("tutorial", {{parameter, value}}, true);
  // Set without a service as well, so the step is then spent for this run.
  flag = true;
}

}  // namespace

void TutorialManager::ToCutDownTree(engine::AnalyticsService* analytics) {
  sendOnce(_isToCutDownTree, analytics, "resource_tree", "01_toCutDown");
}
void TutorialManager::BoxingFilling(engine::AnalyticsService* analytics) {
  sendOnce(_isBoxingFilling, analytics, "box", "01_filling");
}
void TutorialManager::OpenLocation(engine::AnalyticsService* analytics) {
  sendOnce(_isOpenLocation, analytics, "location", "01_open");
}
void TutorialManager::AccumulateShopTree(engine::AnalyticsService* analytics) {
  sendOnce(_isOpenAccumulateShopTree, analytics, "accumulateShop_tree", "01_open");
}
void TutorialManager::AccumulateShopCrystal(engine::AnalyticsService* analytics) {
  sendOnce(_isOpenAccumulateShopCrystal, analytics, "accumulateShop_crystal", "01_open");
}
void TutorialManager::RareCrystalUI(engine::AnalyticsService* analytics) {
  sendOnce(_isRareCrystal, analytics, "rareCrystal", "01_completed");
}
