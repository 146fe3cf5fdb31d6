/*
 * Plays an effect for its duration, then stops it and hands the piece back to the particle pool.
 */
#include "game/pools/particle.hpp"

#include "engine/core/entity.hpp"
#include "game/pools/pool_manager.hpp"

void Particle::onCreate() {
  _baseParticle = entity().getComponent<engine::ParticleSystem>();
}

void Particle::PlayEffect() {
  startRoutine(Play());
}

engine::Routine Particle::Play() {
  // Looks again if creation found no particle system; without one the routine ends here.
  if (!_baseParticle) _baseParticle = entity().getComponent<engine::ParticleSystem>();
  if (!_baseParticle) co_return;
  _baseParticle->play();
  co_await engine::WaitSeconds{_baseParticle->duration()};
  _baseParticle->stop();
  if (_poolManager != nullptr && _poolManager->poolParticle()) {
    _poolManager->poolParticle()->PutParticle(this);
  }
}
