#pragma once
// The on-screen stick steered with one thumb. Its output is two axes in [-1, 1]; every touch of
// its area raises the static OnTap. Pointer handling and the drawn stick come with the canvas.
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {

class FloatingJoystick : public Component {
 public:
  static inline Event<> OnTap;

  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  glm::vec2 Direction() const { return direction_; }

 protected:
  glm::vec2 direction_{0.0f};
};

}  // namespace engine
