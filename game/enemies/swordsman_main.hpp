/*
 * Gives the enemy family a swordsman's record through two virtual getters. Code that asks for the
 * enemy record is passed on to swordsmanConfigSO(), so a subclass such as RobberComponent
 * overrides just that one to supply its own.
 */
#pragma once
// The swordsman, an enemy that strikes in melee.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/enemies/swordsman_config_so.hpp"

class SwordsmanMain : public EnemyMain {
 public:
  const EnemyConfigSO* enemyConfigSO() const override { return swordsmanConfigSO(); }
  virtual const SwordsmanConfigSO* swordsmanConfigSO() const { return _swordsmanConfigSO; }

  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyMain::fields(),
        std::tuple{engine::field("swordsmanConfigSO", &SwordsmanMain::_swordsmanConfigSO)});
  }

 protected:
  const SwordsmanConfigSO* _swordsmanConfigSO = nullptr;
};
