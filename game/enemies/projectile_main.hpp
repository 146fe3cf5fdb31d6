#pragma once
// A pooled projectile as its pool sees it: the kind it is kept under.
// The rest of the projectile (its record, flight and hit) comes with its own work.
#include <tuple>

#include "game/core/enums.hpp"
#include "game/units/main.hpp"

class ProjectileMain : public BaseUnitComponent::Main {
 public:
  virtual TypeProjectile typeProjectile() const { return _typeProjectile; }

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("_typeProjectile", &ProjectileMain::_typeProjectile)});
  }

 protected:
  TypeProjectile _typeProjectile = TypeProjectile::Nothing;
};
