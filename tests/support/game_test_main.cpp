// game_tests' main: every static event of the game is watched, the hub's slots and the rest.
#include <utility>

#include "game/static_events.hpp"
#include "static_event_check.hpp"

int main(int argc, char** argv) {
  auto events = static_event_check::watch([](auto&& visit) { forEachStaticEvent(visit); });
  return static_event_check::runAllTests(argc, argv, std::move(events));
}
