/*
 * Registers the camera's config as a record and its main, movement and probe classes as
 * components.
 */
#include "game/camera/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/camera/camera_config_so.hpp"
#include "game/camera/camera_main.hpp"
#include "game/camera/camera_move.hpp"
#include "game/camera/camera_raycast.hpp"

void RegisterCameraTypes(engine::TypeRegistry& types) {
  types.record<CameraConfigSO>();

  types.component<CameraMain>();
  types.component<CameraMove>();
  types.component<CameraRaycast>();
}
