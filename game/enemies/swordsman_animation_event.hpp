/*
 * Turns calls made by name from animation clips into events that other components subscribe to. A
 * clip calls a method listed in methods(), the method raises its event, and SwordsmanAttack reacts
 * by striking or ending the swing. These events belong to each instance, so one swordsman's clip
 * does not set off another's blow.
 */
#pragma once
// The swordsman's relay: its attack clips mark the moment the blow lands and the end of the swing.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/swordsman_main.hpp"

class SwordsmanAnimationEvent : public EnemyAnimationEvent {
 public:
  void ApplyDamage() { onApplyDamage.raise(); }
  void EndApplyDamage() { onEndApplyDamage.raise(); }

  engine::Event<> onApplyDamage;
  engine::Event<> onEndApplyDamage;

  static constexpr auto fields() {
    return std::tuple{
        engine::field("_swordsmanComponent", &SwordsmanAnimationEvent::_swordsmanComponent)};
  }
  // Keeps the enemy family's methods in front; RobberAnimationEvent extends this list in the same
  // way.
  static constexpr auto methods() {
    return std::tuple_cat(
        EnemyAnimationEvent::methods(),
        std::tuple{engine::method("ApplyDamage", &SwordsmanAnimationEvent::ApplyDamage),
                   engine::method("EndApplyDamage", &SwordsmanAnimationEvent::EndApplyDamage)});
  }

 protected:
  void onCreate() override {
    // Set before the base class's creation, so that it can already use the main component.
    _enemyMain = _swordsmanComponent.get();
    EnemyAnimationEvent::onCreate();
  }

  engine::Ref<SwordsmanMain> _swordsmanComponent;
};
