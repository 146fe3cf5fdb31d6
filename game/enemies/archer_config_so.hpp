#pragma once
// The archer's record: an enemy's plus the kind of projectile he shoots and its critical bonus.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/enemies/enemy_config_so.hpp"

class ArcherConfigSO : public EnemyConfigSO {
 public:
  TypeProjectile typeProjectile = TypeProjectile::arrow;
  float criticalDamage = 0.0f;

  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyConfigSO::fields(),
        std::tuple{engine::field("typeProjectile", &ArcherConfigSO::typeProjectile),
                   engine::field("criticalDamage", &ArcherConfigSO::criticalDamage)});
  }
};
