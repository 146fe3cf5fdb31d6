#include "game/units/object_gui.hpp"

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

// Overhead labels face the camera unit, so this one place of the unit family reaches up to it.
#include "game/camera/camera_main.hpp"

namespace BaseUnitComponent {

void ObjectGUI::onStart() {
  if (_cameraMain != nullptr) _target = &_cameraMain->transform();
}

void ObjectGUI::lateUpdate() {
  if (!_target) return;
  // A bar already facing the camera's way is left alone, so that it is not placed again.
  const glm::vec3 forward = _target->forward();
  if (engine::math::sqrMagnitude(transform().forward() - forward) > kFacingTolerance) {
    transform().setForward(forward);
  }
}

}  // namespace BaseUnitComponent
