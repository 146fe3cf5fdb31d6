#include "game/enemies/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/enemies/robber_animation_event.hpp"
#include "game/enemies/robber_attack.hpp"
#include "game/enemies/robber_component.hpp"
#include "game/enemies/robber_config_so.hpp"
#include "game/enemies/robber_roles.hpp"
#include "game/enemies/swordsman_animation_event.hpp"
#include "game/enemies/swordsman_attack.hpp"
#include "game/enemies/swordsman_config_so.hpp"
#include "game/enemies/swordsman_main.hpp"
#include "game/enemies/swordsman_roles.hpp"

void RegisterEnemyTypes(engine::TypeRegistry& types) {
  types.record<ProjectileConfigSO>();
  types.record<SwordsmanConfigSO>();
  types.record<RobberConfigSO>();

  types.component<ProjectileMain>();

  types.component<SwordsmanMain>();
  types.component<SwordsmanAttack>();
  types.component<SwordsmanMove>();
  types.component<SwordsmanHealth>();
  types.component<SwordsmanDetect>();
  types.component<SwordsmanZoneDetect>();
  types.component<SwordsmanGUI>();
  types.component<SwordsmanVisual>();
  types.component<SwordsmanAnimationEvent>();

  types.component<RobberComponent>();
  types.component<RobberAttack>();
  types.component<RobberMove>();
  types.component<RobberHealth>();
  types.component<RobberDetect>();
  types.component<RobberZoneDetect>();
  types.component<RobberGUI>();
  types.component<RobberVisual>();
  types.component<RobberAnimationEvent>();
}
