#include "game/units/object_gui.hpp"

// Overhead labels face the camera unit, so this one place of the unit family reaches up to it.
#include "game/camera/camera_main.hpp"

namespace BaseUnitComponent {

void ObjectGUI::onStart() {
  if (_cameraMain != nullptr) _target = &_cameraMain->transform();
}

void ObjectGUI::lateUpdate() {
  if (_target) transform().setForward(_target->forward());
}

}  // namespace BaseUnitComponent
