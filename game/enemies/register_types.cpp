#include "game/enemies/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/enemies/projectile_main.hpp"

void RegisterEnemyTypes(engine::TypeRegistry& types) {
  types.record<ProjectileConfigSO>();

  types.component<ProjectileMain>();
}
