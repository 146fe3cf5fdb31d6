/*
 * Declares a component that pairs authored particle templates with queues of returned particles. A
 * caller takes a particle by type and hands it back through the same pool, which files it under
 * the particle's own type.
 */
#pragma once
// The pool of one-shot effects; the caller places what it takes.
#include <tuple>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"
#include "game/pools/parked_queue.hpp"
#include "game/pools/particle.hpp"

class PoolParticle : public engine::Component {
 public:
  // The argument keeps its authored name.
  Particle* GetParticle(TypeParticle typeProjectile);
  // Null is ignored.
  void PutParticle(Particle* component);
  const std::vector<engine::Ref<Particle>>& particleTemplates() const { return _particleTemplates; }

  static constexpr auto fields() {
    using C = PoolParticle;
    return std::tuple{engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_particleTemplates", &C::_particleTemplates)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // Runs on level load, through the subscription held between onEnable and onDisable.
  void Clear();

  engine::Container* _diContainer = nullptr;
  std::vector<engine::Ref<Particle>> _particleTemplates;
  pool_steps::ParkingEntity _textDynamicParent{"ParticleParent"};
  // Holds particles keyed by TypeParticle, despite the name.
  pool_steps::KeyedQueues<TypeParticle, Particle> _keyProjectile;
};
