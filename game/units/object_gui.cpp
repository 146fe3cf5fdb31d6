#include "game/units/object_gui.hpp"

#include "engine/core/world.hpp"
#include "game/camera/camera_main.hpp"

namespace BaseUnitComponent {

void ObjectGUI::onStart() {
  if (CameraMain* camera = world().findFirst<CameraMain>()) _target = &camera->transform();
}

void ObjectGUI::lateUpdate() {
  if (_target) transform().setForward(_target->forward());
}

}  // namespace BaseUnitComponent
