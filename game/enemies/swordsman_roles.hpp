/*
 * Ties the swordsman's role components to the main component chosen in content. Each role lists a
 * typed reference among its fields, and its onCreate hands that reference to the enemy base class
 * before running the base's creation. That order is the rule to keep when adding a role. The
 * robber's roles derive from these, and since RobberComponent is a SwordsmanMain the same
 * reference can point to a robber.
 */
#pragma once
// The swordsman's role components that add nothing to the enemy family's but the typed reference
// to their main component, which each copies into the family's on creation.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/enemy_detect.hpp"
#include "game/enemies/enemy_gui.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_move.hpp"
#include "game/enemies/enemy_visual.hpp"
#include "game/enemies/enemy_zone_detect.hpp"
#include "game/enemies/swordsman_main.hpp"

class SwordsmanMove : public EnemyMove {
 public:
  // Lists only this class's own reference; no base fields are joined in. RobberMove builds on this
  // list and adds its own.
  static constexpr auto fields() {
    return std::tuple{engine::field("_swordsmanComponent", &SwordsmanMove::_swordsmanComponent)};
  }

 protected:
  void onCreate() override {
    // The base class works through _enemyComponent, so it is assigned before EnemyMove::onCreate
    // runs. The other roles below follow the same order.
    _enemyComponent = _swordsmanComponent.get();
    EnemyMove::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};

class SwordsmanHealth : public EnemyHealth {
 public:
  static constexpr auto fields() {
    // Takes the fields of GameResourceComponent::Health directly rather than naming EnemyHealth,
    // so a field list added to EnemyHealth would not be picked up here.
    return std::tuple_cat(
        GameResourceComponent::Health::fields(),
        std::tuple{engine::field("_swordsmanComponent", &SwordsmanHealth::_swordsmanComponent)});
  }

 protected:
  void onCreate() override {
    _enemyComponent = _swordsmanComponent.get();
    EnemyHealth::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};

class SwordsmanDetect : public EnemyDetect {
 public:
  static constexpr auto fields() {
    // As in SwordsmanMove, the reference is the only field content can set on this role through
    // this list.
    return std::tuple{engine::field("_swordsmanComponent", &SwordsmanDetect::_swordsmanComponent)};
  }

 protected:
  void onCreate() override {
    _enemyComponent = _swordsmanComponent.get();
    EnemyDetect::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};

class SwordsmanZoneDetect : public EnemyZoneDetect {
 public:
  static constexpr auto fields() {
    // Base fields come first and the reference last, as in the GUI and visual roles. A field added
    // to the enemy base's list thus reaches the swordsman and, by inheritance, the robber.
    return std::tuple_cat(EnemyZoneDetect::fields(),
                          std::tuple{engine::field("_swordsmanComponent",
                                                   &SwordsmanZoneDetect::_swordsmanComponent)});
  }

 protected:
  void onCreate() override {
    _enemyComponent = _swordsmanComponent.get();
    EnemyZoneDetect::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};

class SwordsmanGUI : public EnemyGUI {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyGUI::fields(),
        std::tuple{engine::field("_swordsmanComponent", &SwordsmanGUI::_swordsmanComponent)});
  }

 protected:
  void onCreate() override {
    _enemyComponent = _swordsmanComponent.get();
    EnemyGUI::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};

class SwordsmanVisual : public EnemyVisual {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyVisual::fields(),
        std::tuple{engine::field("_swordsmanComponent", &SwordsmanVisual::_swordsmanComponent)});
  }

 protected:
  void onCreate() override {
    _enemyComponent = _swordsmanComponent.get();
    EnemyVisual::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};
