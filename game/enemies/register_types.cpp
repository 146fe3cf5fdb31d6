/*
 * Registers the enemies' configuration records and the components of enemies and projectiles with
 * the type registry passed in. The calls run in one straight pass: records first, then the general
 * projectile main, the three enemy kinds and the five projectile kinds. No state is kept between
 * calls, so the registry must be ready before this runs. A new record or role in these families
 * needs its header included above and a call of its own below.
 */
#include "game/enemies/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/enemies/archer_animation_event.hpp"
#include "game/enemies/archer_attack.hpp"
#include "game/enemies/archer_config_so.hpp"
#include "game/enemies/archer_main.hpp"
#include "game/enemies/archer_roles.hpp"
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

// The five projectile kinds.
#include "game/enemies/projectile_arrow.hpp"
#include "game/enemies/projectile_bomb.hpp"
#include "game/enemies/projectile_knife.hpp"
#include "game/enemies/projectile_magic_sphere.hpp"
#include "game/enemies/projectile_toxic.hpp"

void RegisterEnemyTypes(engine::TypeRegistry& types) {
  // Each call names one type through its template argument, so a derived record such as
  // RobberConfigSO has its own call beside that of SwordsmanConfigSO.
  types.record<ProjectileConfigSO>();
  types.record<SwordsmanConfigSO>();
  types.record<RobberConfigSO>();
  types.record<ArcherConfigSO>();

  // Stands apart from the twenty components at the end, which are five kinds times four roles.
  types.component<ProjectileMain>();

  // Nine roles make up a swordsman. The robber and archer blocks repeat the same nine in the same
  // order, so a forgotten role shows up when the blocks are compared.
  types.component<SwordsmanMain>();
  types.component<SwordsmanAttack>();
  types.component<SwordsmanMove>();
  types.component<SwordsmanHealth>();
  types.component<SwordsmanDetect>();
  types.component<SwordsmanZoneDetect>();
  types.component<SwordsmanGUI>();
  types.component<SwordsmanVisual>();
  types.component<SwordsmanAnimationEvent>();

  // RobberComponent takes the place that SwordsmanMain and ArcherMain hold in their blocks. Five
  // of the robber's types, such as RobberHealth, are empty subclasses, yet they are distinct types
  // and are registered as such.
  types.component<RobberComponent>();
  types.component<RobberAttack>();
  types.component<RobberMove>();
  types.component<RobberHealth>();
  types.component<RobberDetect>();
  types.component<RobberZoneDetect>();
  types.component<RobberGUI>();
  types.component<RobberVisual>();
  types.component<RobberAnimationEvent>();

  types.component<ArcherMain>();
  types.component<ArcherAttack>();
  types.component<ArcherMove>();
  types.component<ArcherHealth>();
  types.component<ArcherDetect>();
  types.component<ArcherZoneDetect>();
  types.component<ArcherGUI>();
  types.component<ArcherVisual>();
  types.component<ArcherAnimationEvent>();

  // The five projectile kinds, four roles each.
  types.component<ArrowMain>();
  types.component<ArrowMove>();
  types.component<ArrowAttack>();
  types.component<ArrowDetect>();
  types.component<BombMain>();
  types.component<BombMove>();
  types.component<BombAttack>();
  types.component<BombDetect>();
  types.component<KnifeMain>();
  types.component<KnifeMove>();
  types.component<KnifeAttack>();
  types.component<KnifeDetect>();
  types.component<MagicSphereMain>();
  types.component<MagicSphereMove>();
  types.component<MagicSphereAttack>();
  types.component<MagicSphereDetect>();
  types.component<ToxicMain>();
  types.component<ToxicMove>();
  types.component<ToxicAttack>();
  types.component<ToxicDetect>();
}
