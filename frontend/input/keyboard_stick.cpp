/*
 * Turns held direction keys into presses, drags and releases of the on-screen joystick,
 * remembering between frames which stick the keyboard holds.
 */
#include "frontend/input/keyboard_stick.hpp"

#include <glm/geometric.hpp>

#include "engine/core/world.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "frontend/input/pointer_event.hpp"

namespace frontend {

glm::vec2 keyDirection(bool up, bool down, bool left, bool right) {
  const glm::vec2 d{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                    (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
  const float length = glm::length(d);
  // Diagonals are scaled to length 1, so (1, 1) becomes about (0.71, 0.71); a zero vector is
  // returned as it is to avoid dividing by zero.
  return length > 0.0f ? d / length : d;
}

void KeyboardStick::update(engine::World& world, glm::vec2 direction, glm::vec2 screen) {
  engine::FloatingJoystick* stick = held_.get();
  const bool keysDown = direction != glm::vec2(0.0f);
  if (stick != nullptr && !stick->pressedBy(kKeyboardPointer)) {
    held_ = nullptr;  // released by the world (deactivated) or taken over by a finger
    stick = nullptr;
  }
  if (!keysDown) {
    if (stick != nullptr) stick->release();
    held_ = nullptr;
    return;
  }
  if (stick == nullptr) {
    const auto* input = world.findSystem<engine::CanvasInput>();
    stick = input != nullptr ? input->joystick() : nullptr;
    // Another pointer keeps its hold; the keys try again on the next frame.
    if (stick == nullptr || stick->pressed()) return;
    stick->press(kKeyboardPointer, stick->area(screen).centre());
    // The stick is remembered only if the keyboard still holds it after the press.
    if (!stick->pressedBy(kKeyboardPointer)) return;
    held_ = stick;
  }
  // Runs in the frame of the press too, and measures from the stick's current centre.
  stick->drag(stick->centre() + direction * stick->handleRangePixels());
}

}  // namespace frontend
