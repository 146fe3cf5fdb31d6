/*
 * Turns one pointer's drag into a stick direction. A press fixes the centre, each drag is measured
 * from it in handle ranges, and release zeroes the output. Drags without a held pointer do
 * nothing.
 */
#include "engine/ui/floating_joystick.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/guarded.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

float FloatingJoystick::handleRangePixels() const {
  const auto* rect = entity().getComponent<RectTransform>();
  return handleRange_ * (rect != nullptr ? rect->canvasScale() : 1.0f);
}

Rect FloatingJoystick::area(glm::vec2 screen) const {
  if (const auto* rect = entity().getComponent<RectTransform>()) return rect->screenRect();
  return {glm::vec2(0.0f), screen};
}

void FloatingJoystick::press(int pointer, glm::vec2 position) {
  if (!isActiveAndEnabled()) return;
  pointer_ = pointer;
  centre_ = position;
  handle_ = position;
  direction_ = glm::vec2(0.0f);
  // Raised last, so handlers already see the new press and a zero direction.
  guarded(*this, "tap", [] { OnTap.raise(); });
}

void FloatingJoystick::drag(glm::vec2 position) {
  if (!pointer_) return;
  const float range = handleRangePixels();
  // A range of zero or less gives no offset instead of a division by zero.
  glm::vec2 offset = range > 0.0f ? (position - centre_) / range : glm::vec2(0.0f);
  if (axes_ == JoystickAxes::horizontal) offset.y = 0.0f;
  if (axes_ == JoystickAxes::vertical) offset.x = 0.0f;
  // By length, not per axis: a diagonal drag gives a unit vector, never (1, 1).
  float length = glm::length(offset);
  if (length > 1.0f) {
    // With a range of 100, a drag of (300, 400) gives (3, 4), length 5, cut to (0.6, 0.8).
    offset /= length;
    length = 1.0f;
  }
  handle_ = centre_ + offset * range;
  // The handle still moves inside the dead zone. Output isn't rescaled past it, so at 0.1 it jumps
  // from 0 to 0.1.
  direction_ = length < deadZone_ ? glm::vec2(0.0f) : offset;
}

void FloatingJoystick::release() {
  pointer_.reset();
  handle_ = centre_;
  direction_ = glm::vec2(0.0f);
}

void FloatingJoystick::onEnable() {
  world().system<CanvasInput>().add(*this);
  registeredIn_ = &world();
}

void FloatingJoystick::onDisable() {
  release();
  if (auto* input = world().findSystem<CanvasInput>()) input->remove(*this);
  registeredIn_ = nullptr;
}

void FloatingJoystick::update() {
  if (registeredIn_ != &world()) onEnable();
}

}  // namespace engine
