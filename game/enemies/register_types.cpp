#include "game/enemies/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/enemies/projectile_main.hpp"

// The five projectile kinds.
#include "game/enemies/projectile_arrow.hpp"
#include "game/enemies/projectile_bomb.hpp"
#include "game/enemies/projectile_knife.hpp"
#include "game/enemies/projectile_magic_sphere.hpp"
#include "game/enemies/projectile_toxic.hpp"

void RegisterEnemyTypes(engine::TypeRegistry& types) {
  types.record<ProjectileConfigSO>();

  types.component<ProjectileMain>();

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
