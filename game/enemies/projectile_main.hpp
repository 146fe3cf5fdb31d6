#pragma once
// A projectile: a small unit taken from the projectile pool, aimed by its shooter, that flies,
// ends (`die`) on touching the hero or when its flight is over, applies its effect and goes back
// to the pool. Each kind derives its main and role components from this family.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/units/main.hpp"

class PoolManager;
class ProjectileAttack;

class ProjectileMain : public BaseUnitComponent::Main {
 public:
  const ProjectileConfigSO* projectileConfigSO() const { return _projectileConfigSO; }
  // Nothing without a record.
  TypeProjectile typeProjectile() const {
    return _projectileConfigSO != nullptr ? _projectileConfigSO->typeProjectile
                                          : TypeProjectile::Nothing;
  }

  // The shooter's hand-over, right after it took the projectile from the pool and placed it at
  // its exit point: where the flight starts, where the hero stood, and the blow it carries.
  virtual void UpdateTargetPosition(glm::vec3 start, glm::vec3 target, float damage,
                                    float criticalDamage);
  // Gives the projectile back to the pool.
  virtual void RevertInPool();

  static constexpr auto fields() {
    using C = ProjectileMain;
    return std::tuple_cat(BaseUnitComponent::Main::fields(),
                          std::tuple{engine::injected("_poolManager", &C::_poolManager),
                                     engine::field("projectileConfigSO", &C::_projectileConfigSO)});
  }

 protected:
  void onCreate() override;

  PoolManager* _poolManager = nullptr;  // lives as long as the world
  const ProjectileConfigSO* _projectileConfigSO = nullptr;
  engine::Ref<ProjectileAttack> _projectileAttack;
};
