#pragma once
// Development probe: a touch casts a ray from the main camera through the touched point and logs
// what it hits.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/floating_joystick.hpp"

namespace engine {
class Camera;
}

class CameraRaycast : public engine::Component {
 public:
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  };

  bool isRaycast() const { return _isRaycast; }
  void ActiveRaycast(bool activate) { _isRaycast = activate; }

  // Through `pointer` in screen pixels (origin bottom-left, y up) of a `screen` of that size.
  static Ray ScreenPointToRay(const engine::Camera& camera, glm::vec2 pointer, glm::vec2 screen);

  static constexpr auto fields() {
    return std::tuple{engine::field("_isRaycast", &CameraRaycast::_isRaycast)};
  }

 protected:
  void onCreate() override;
  void update() override;

 private:
  void Raycast(glm::vec2 pointer);

  bool _isRaycast = true;
  // Touches reach the game only through the canvases and the stick, so a press that wakes the
  // stick is the touch the probe sees.
  engine::Ref<engine::FloatingJoystick> _floatingJoystick;
  bool _wasPressed = false;
};
