#pragma once
// Steers the floating joystick with WASD and the arrow keys, as a thumb would: the first key down
// presses the stick at the middle of its area (raising its tap like any press), held keys push
// the handle to the edge of its range, and letting go of every key releases it. A stick that a
// finger or the mouse holds is left alone.
#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"

namespace engine {
class FloatingJoystick;
class World;
}  // namespace engine

namespace frontend {

// The unit direction of the held keys; opposite keys cancel out.
glm::vec2 keyDirection(bool up, bool down, bool left, bool right);

class KeyboardStick {
 public:
  // Call once per frame before the world's input phase.
  void update(engine::World& world, glm::vec2 direction, glm::vec2 screen);

 private:
  engine::Ref<engine::FloatingJoystick> held_;
};

}  // namespace frontend
