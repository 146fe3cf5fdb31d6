#pragma once
// A pooled projectile as its pool sees it: the record whose kind it is kept under.
// The rest of the projectile (its flight and hit) comes with its own work.
#include <tuple>

#include "game/core/enums.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/units/main.hpp"

class ProjectileMain : public BaseUnitComponent::Main {
 public:
  const ProjectileConfigSO* projectileConfigSO() const { return _projectileConfigSO; }
  // Nothing without a record.
  TypeProjectile typeProjectile() const {
    return _projectileConfigSO != nullptr ? _projectileConfigSO->typeProjectile
                                          : TypeProjectile::Nothing;
  }

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("projectileConfigSO", &ProjectileMain::_projectileConfigSO)});
  }

 protected:
  const ProjectileConfigSO* _projectileConfigSO = nullptr;
};
