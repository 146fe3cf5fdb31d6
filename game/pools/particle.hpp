#pragma once
// A pooled one-shot effect: plays once on every activation and gives itself back when its
// duration is over.
#include <tuple>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/enums.hpp"

class PoolManager;

class Particle : public engine::Component {
 public:
  TypeParticle typeParticle() const { return _typeParticle; }
  // Another play of the effect, as on activation.
  void PlayEffect();

  static constexpr auto fields() {
    return std::tuple{engine::injected("_poolManager", &Particle::_poolManager),
                      engine::field("typeParticle", &Particle::_typeParticle)};
  }

 protected:
  void onCreate() override;
  void onEnable() override { PlayEffect(); }
  void onDisable() override { stopAllRoutines(); }

 private:
  engine::Routine Play();

  PoolManager* _poolManager = nullptr;  // lives as long as the world
  TypeParticle _typeParticle = TypeParticle::Nothing;
  engine::Ref<engine::ParticleSystem> _baseParticle;
};
