/*
 * Turns calls made by name from the archer's animation clips into events, which ArcherAttack
 * subscribes to while it is enabled.
 */
#pragma once
// The archer's relay: his shooting clips mark when he starts drawing, when the projectile leaves
// and when the shot ends.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "game/enemies/archer_main.hpp"
#include "game/enemies/enemy_animation_event.hpp"

class ArcherAnimationEvent : public EnemyAnimationEvent {
 public:
  void StartFire() { onStartFire.raise(); }
  void Fire() { onFire.raise(); }
  void EndFire() { onEndFire.raise(); }

  engine::Event<> onFire;
  engine::Event<> onStartFire;
  engine::Event<> onEndFire;

  static constexpr auto fields() {
    return std::tuple{engine::field("_archerComponent", &ArcherAnimationEvent::_archerComponent)};
  }
  // The strings are the names under which the handlers are reached, so they must stay equal to
  // those the clips use; the enemy's own StartAttack and EndDeath are kept by joining its list.
  static constexpr auto methods() {
    return std::tuple_cat(EnemyAnimationEvent::methods(),
                          std::tuple{engine::method("StartFire", &ArcherAnimationEvent::StartFire),
                                     engine::method("Fire", &ArcherAnimationEvent::Fire),
                                     engine::method("EndFire", &ArcherAnimationEvent::EndFire)});
  }

 protected:
  void onCreate() override {
    // Must be set before the first onEnable, which subscribes to the main component's state
    // through this pointer.
    _enemyMain = _archerComponent.get();
    EnemyAnimationEvent::onCreate();
  }

  engine::Ref<ArcherMain> _archerComponent;
};
