#pragma once
// One kind of projectile: its kind (the pool keys projectiles by it), the arc it flies and the
// blast it makes.
#include <tuple>

#include "game/core/enums.hpp"
#include "game/units/base_object_config_so.hpp"

class ProjectileConfigSO : public BaseObjectConfigSO {
 public:
  TypeProjectile typeProjectile = TypeProjectile::Nothing;
  float smooth = 0.0f;    // number of arc segments
  float height = 0.0f;    // arc height factor
  float radius = 0.5f;    // blast radius
  float timeLife = 0.5f;  // lifetime of a straight flight, in seconds
  float intervalDamage = 0.5f;
  float durationDamage = 1.0f;

  static constexpr auto fields() {
    using C = ProjectileConfigSO;
    return std::tuple_cat(
        BaseObjectConfigSO::fields(),
        std::tuple{engine::field("typeProjectile", &C::typeProjectile),
                   engine::field("smooth", &C::smooth), engine::field("height", &C::height),
                   engine::field("radius", &C::radius), engine::field("timeLife", &C::timeLife),
                   engine::field("intervalDamage", &C::intervalDamage),
                   engine::field("durationDamage", &C::durationDamage)});
  }
};
