/*
 * Makes the level record and the two level components known to the type registry, so content can
 * name them.
 */
#include "game/level/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/level/bootstrap.hpp"
#include "game/level/level_data_so.hpp"
#include "game/level/level_manager.hpp"
#include "game/world/location_main.hpp"

void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.record<LevelDataSO>();

  types.component<Bootstrap>();
  types.component<LevelManager>();
}
