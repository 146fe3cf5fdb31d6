// The main of the engine-level test programs (engine_tests, frontend_tests). The engine's only
// static event is the floating joystick's tap; the game's are watched by game_tests.
#include <utility>

#include "engine/ui/floating_joystick.hpp"
#include "static_event_check.hpp"

int main(int argc, char** argv) {
  auto events = static_event_check::watch(
      [](auto&& visit) { visit("FloatingJoystick.OnTap", engine::FloatingJoystick::OnTap); });
  return static_event_check::runAllTests(argc, argv, std::move(events));
}
