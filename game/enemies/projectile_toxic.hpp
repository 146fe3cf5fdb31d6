#pragma once
// The toxic shot: flies straight ahead for its lifetime and poisons the hero it touches (damage
// over time, which never stacks on a poison still running); back to the pool at once.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/projectile_attack.hpp"
#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/enemies/projectile_straight_move.hpp"

class ToxicAttack;

class ToxicMain : public ProjectileMain {
 public:
  void Die() override;

 protected:
  void onCreate() override;

  engine::Ref<ToxicAttack> _toxicAttack;
};

class ToxicMove : public ProjectileStraightMove {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileStraightMove::fields(),
        std::tuple{engine::field("_toxicComponent", &ToxicMove::_toxicComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<ToxicMain> _toxicComponent;
};

class ToxicAttack : public ProjectileAttack {
 public:
  // The poison on the touched unit: the shooter's damage every `_interval` seconds for
  // `_duration` seconds, without critical damage. The touched unit is forgotten afterwards.
  void ApplyDamage() override;

  float interval() const { return _interval; }
  float duration() const { return _duration; }

  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileAttack::fields(),
        std::tuple{engine::field("_toxicComponent", &ToxicAttack::_toxicComponent)});
  }

 protected:
  void onCreate() override;
  void onStart() override;

  engine::Ref<ToxicMain> _toxicComponent;
  float _interval = 0.0f;  // seconds between ticks
  float _duration = 0.0f;  // seconds the poison lasts
};

class ToxicDetect : public ProjectileDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileDetect::fields(),
        std::tuple{engine::field("_toxicComponent", &ToxicDetect::_toxicComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<ToxicMain> _toxicComponent;
};
