// Shows that game_tests' main watches the hub's slots and the game's other static events: the
// first test leaks one of each kind and must fail, the next must find them all empty again. Both
// are disabled because the first is meant to fail; ctest runs them on their own (see
// expect_leak_reported.cmake).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/static_events.hpp"

namespace {

void victory() {}
void robberDone() {}
void saved(const std::string&, const engine::Json&) {}

TEST(GameStaticEventCheckProof, DISABLED_LeavesGameEventsSubscribed) {
  EventManager::OnVictory.subscribe(&victory);
  RobberAnimationEvent::OnEndTakePrincess.subscribe(&robberDone);
  SaveDataManagar::OnSaved.subscribe(&saved);
}

TEST(GameStaticEventCheckProof, DISABLED_TheNextTestStartsClean) {
  forEachStaticEvent(
      [](std::string_view name, auto& event) { EXPECT_TRUE(event.empty()) << name; });
}

}  // namespace
