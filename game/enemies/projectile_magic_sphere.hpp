/*
 * Declares the main, move, attack and detect components of one pooled projectile kind. The three
 * role components each hold a reference to the main, listed in fields(), and their onCreate copies
 * it into the _projectileComponent that the shared base classes read. The flight and the touch
 * logic stay in those bases; the main only adds how the flight ends.
 */
#pragma once
// The magic sphere: flies straight ahead along the facing it was shot with, for its lifetime,
// and hurts the hero it touches once, critical damage included; back to the pool at once.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/projectile_attack.hpp"
#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/enemies/projectile_straight_move.hpp"

class MagicSphereAttack;

class MagicSphereMain : public ProjectileMain {
 public:
  void Die() override;

 protected:
  void onCreate() override;

  // If empty, Die lands no blow but still returns the sphere to the pool.
  engine::Ref<MagicSphereAttack> _magicSphereAttack;
};

class MagicSphereMove : public ProjectileStraightMove {
 public:
  static constexpr auto fields() {
    // The base fields come first, then the sphere's own reference, so both levels stay listed.
    return std::tuple_cat(ProjectileStraightMove::fields(),
                          std::tuple{engine::field("_magicSphereComponent",
                                                   &MagicSphereMove::_magicSphereComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<MagicSphereMain> _magicSphereComponent;
};

class MagicSphereAttack : public ProjectileAttack {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ProjectileAttack::fields(),
                          std::tuple{engine::field("_magicSphereComponent",
                                                   &MagicSphereAttack::_magicSphereComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<MagicSphereMain> _magicSphereComponent;
};

class MagicSphereDetect : public ProjectileDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ProjectileDetect::fields(),
                          std::tuple{engine::field("_magicSphereComponent",
                                                   &MagicSphereDetect::_magicSphereComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<MagicSphereMain> _magicSphereComponent;
};
