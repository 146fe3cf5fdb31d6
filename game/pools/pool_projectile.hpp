#pragma once
// The pool of projectiles; the caller aims what it takes.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"
#include "game/pools/parked_queue.hpp"

// The pieces are declared only: the pool's source file knows them.
class ProjectileMain;

class PoolProjectile : public engine::Component {
 public:
  ProjectileMain* GetProjectile(TypeProjectile typeProjectile);
  void PutProjectile(ProjectileMain* component);

  static constexpr auto fields() {
    using C = PoolProjectile;
    return std::tuple{engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_projectileTemplate", &C::_projectileTemplate)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void Clear();

  engine::Container* _diContainer = nullptr;
  std::vector<engine::Ref<ProjectileMain>> _projectileTemplate;
  pool_steps::ParkingEntity _textDynamicParent{"ProjectileMainParent"};
  pool_steps::KeyedQueues<TypeProjectile, ProjectileMain> _keyProjectile;
};
