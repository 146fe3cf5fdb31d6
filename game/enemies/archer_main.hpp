/*
 * Keeps one typed pointer to the archer's record and hands it out twice: as a plain enemy record
 * for the shared enemy code, and as the archer's own for the projectile kind and critical bonus.
 */
#pragma once
// The archer, an enemy that shoots projectiles at the hero.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/enemies/archer_config_so.hpp"
#include "game/enemies/enemy_main.hpp"

class ArcherMain : public EnemyMain {
 public:
  const EnemyConfigSO* enemyConfigSO() const override { return _archerConfigSO; }
  const ArcherConfigSO* archerConfigSO() const { return _archerConfigSO; }

  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyMain::fields(),
        std::tuple{engine::field("archerConfigSO", &ArcherMain::_archerConfigSO)});
  }

 protected:
  const ArcherConfigSO* _archerConfigSO = nullptr;
};
