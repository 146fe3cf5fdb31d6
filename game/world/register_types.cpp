#include "game/world/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/world/fog_manager.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_main.hpp"

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.record<LocationConfigSO>();

  types.component<FogManager>();
  types.component<LocationMain>();
  types.component<LocationAnimationEvent>();
}
