#pragma once
// The knife: flies straight ahead for its lifetime and hurts the hero it touches once, critical
// damage included; it goes back to the pool as soon as it is spent.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/projectile_attack.hpp"
#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/enemies/projectile_straight_move.hpp"

class KnifeAttack;

class KnifeMain : public ProjectileMain {
 public:
  void Die() override;

 protected:
  void onCreate() override;

  engine::Ref<KnifeAttack> _knifeAttack;
};

class KnifeMove : public ProjectileStraightMove {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileStraightMove::fields(),
        std::tuple{engine::field("_knifeComponent", &KnifeMove::_knifeComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<KnifeMain> _knifeComponent;
};

class KnifeAttack : public ProjectileAttack {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileAttack::fields(),
        std::tuple{engine::field("_knifeComponent", &KnifeAttack::_knifeComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<KnifeMain> _knifeComponent;
};

class KnifeDetect : public ProjectileDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileDetect::fields(),
        std::tuple{engine::field("_knifeComponent", &KnifeDetect::_knifeComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<KnifeMain> _knifeComponent;
};
