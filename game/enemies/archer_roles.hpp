/*
 * Lets the shared enemy components run on an archer without knowing his type. Each class exposes a
 * reference to ArcherMain as a content field, stores it in the base's EnemyMain pointer, and only
 * then calls the base's onCreate. That order matters because base code may use the pointer at
 * once. The conversion needs the full ArcherMain class, hence the include rather than a forward
 * declaration.
 */
#pragma once
// The archer's role components that add nothing to the enemy family's but the typed reference
// to their main component, which each copies into the family's on creation.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/archer_main.hpp"
#include "game/enemies/enemy_detect.hpp"
#include "game/enemies/enemy_gui.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_move.hpp"
#include "game/enemies/enemy_visual.hpp"
#include "game/enemies/enemy_zone_detect.hpp"

// ArcherAttack looks this component up by its own type and EnemyAttack by the base type EnemyMove,
// whose isRotate holds back an attack while he turns.
class ArcherMove : public EnemyMove {
 public:
  static constexpr auto fields() {
    return std::tuple{engine::field("_archerComponent", &ArcherMove::_archerComponent)};
  }

 protected:
  void onCreate() override {
    _enemyComponent = _archerComponent.get();
    EnemyMove::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};

class ArcherHealth : public EnemyHealth {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        GameResourceComponent::Health::fields(),
        std::tuple{engine::field("_archerComponent", &ArcherHealth::_archerComponent)});
  }

 protected:
  void onCreate() override {
    // Set before the base runs; the bar and the attack both find this component as EnemyHealth and
    // listen to its events.
    _enemyComponent = _archerComponent.get();
    EnemyHealth::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};

class ArcherDetect : public EnemyDetect {
 public:
  static constexpr auto fields() {
    return std::tuple{engine::field("_archerComponent", &ArcherDetect::_archerComponent)};
  }

 protected:
  void onCreate() override {
    // EnemyDetect::onCreate copies this pointer into _resourceComponent, so setting it afterwards
    // would leave that one null.
    _enemyComponent = _archerComponent.get();
    EnemyDetect::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};

class ArcherZoneDetect : public EnemyZoneDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyZoneDetect::fields(),
        std::tuple{engine::field("_archerComponent", &ArcherZoneDetect::_archerComponent)});
  }

 protected:
  void onCreate() override {
    // EnemyAttack receives its targets from this component's onDetectTarget, looked up as
    // EnemyZoneDetect.
    _enemyComponent = _archerComponent.get();
    EnemyZoneDetect::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};

class ArcherGUI : public EnemyGUI {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyGUI::fields(),
        std::tuple{engine::field("_archerComponent", &ArcherGUI::_archerComponent)});
  }

 protected:
  void onCreate() override {
    // EnemyGUI::onCreate looks up the health component through this pointer; if it were still
    // null, the bar would never subscribe.
    _enemyComponent = _archerComponent.get();
    EnemyGUI::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};

class ArcherVisual : public EnemyVisual {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        EnemyVisual::fields(),
        std::tuple{engine::field("_archerComponent", &ArcherVisual::_archerComponent)});
  }

 protected:
  void onCreate() override {
    _enemyComponent = _archerComponent.get();
    EnemyVisual::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};
