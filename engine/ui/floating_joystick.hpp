#pragma once
// The on-screen stick steered with one thumb. It appears where a finger goes down inside its area
// (when no element above takes the press) and follows the drag. Its output is a direction whose
// length is at most 1, zero inside the dead zone and whenever no finger holds it; every press
// raises the static OnTap.
#include <glm/vec2.hpp>
#include <optional>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

enum class JoystickAxes : int { both = 0, horizontal = 1, vertical = 2 };

class FloatingJoystick : public Component {
 public:
  static inline Event<> OnTap;

  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  glm::vec2 Direction() const { return direction_; }

  // What the renderer draws, in screen pixels: where the finger went down and where the handle is.
  bool pressed() const { return pointer_.has_value(); }
  bool pressedBy(int pointer) const { return pointer_ == pointer; }
  glm::vec2 centre() const { return centre_; }
  glm::vec2 handlePosition() const { return handle_; }

  // How far the handle travels from the centre for full output, in canvas units.
  float handleRange() const { return handleRange_; }
  void setHandleRange(float range) { handleRange_ = range; }
  // Fraction of the handle range inside which the output stays zero.
  float deadZone() const { return deadZone_; }
  void setDeadZone(float deadZone) { deadZone_ = deadZone; }
  JoystickAxes axes() const { return axes_; }
  void setAxes(JoystickAxes axes) { axes_ = axes; }

  // The handle range on screen: canvas units times the scale of the joystick's canvas.
  float handleRangePixels() const;
  // Where a press wakes the stick: the rectangle of its RectTransform, or the whole screen when
  // it has none.
  Rect area(glm::vec2 screen) const;

  // Pointer handling. CanvasInput calls these; a press while not active and enabled is ignored.
  void press(int pointer, glm::vec2 position);
  void drag(glm::vec2 position);
  void release();

  static constexpr auto fields() {
    return std::tuple{field("handleRange", &FloatingJoystick::handleRange_),
                      field("deadZone", &FloatingJoystick::deadZone_),
                      field("axes", &FloatingJoystick::axes_)};
  }

 protected:
  void onEnable() override;
  // Deactivated while held: the finger no longer counts and the output drops to zero.
  void onDisable() override;
  // Joins the input system of a world it was carried into by a world load.
  void update() override;

 private:
  std::optional<int> pointer_;
  glm::vec2 centre_{0.0f};
  glm::vec2 handle_{0.0f};
  glm::vec2 direction_{0.0f};
  float handleRange_ = 100.0f;
  float deadZone_ = 0.1f;
  JoystickAxes axes_ = JoystickAxes::both;
  const World* registeredIn_ = nullptr;  // only compared, never followed
};

}  // namespace engine
