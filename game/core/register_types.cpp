/*
 * Registers the core components with the caller's registry, one call per class, so another
 * component that content names needs its own line.
 */
#include "game/core/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/core/audio_manager.hpp"
#include "game/core/entity_dont_destroy.hpp"
#include "game/core/main_canvas.hpp"
#include "game/core/time_manager.hpp"

void RegisterCoreTypes(engine::TypeRegistry& types) {
  types.component<AudioManager>();
  types.component<TimeManager>();
  types.component<EntityDontDestroy>();
  types.component<MainCanvas>();
}
