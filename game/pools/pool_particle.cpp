/*
 * Gives out particles by type and takes them back, leaving the queueing and the copying of
 * templates to the shared pool steps. While enabled, the pool clears its queues on the level-load
 * event.
 */
#include "game/pools/pool_particle.hpp"

#include "game/core/event_manager.hpp"
#include "game/pools/keyed_template_pool.hpp"

void PoolParticle::onEnable() {
  EventManager::OnLoadLevel.subscribe(this, &PoolParticle::Clear);
}

void PoolParticle::onDisable() {
  EventManager::OnLoadLevel.unsubscribe(this, &PoolParticle::Clear);
}

Particle* PoolParticle::GetParticle(TypeParticle typeProjectile) {
  bool fresh = false;
  Particle* particle = pool_steps::take(
      _keyProjectile, _particleTemplates, typeProjectile,
      [](const Particle& p) { return p.typeParticle(); }, world(), fresh);
  if (particle != nullptr) particle->entity().setActive(true);
  return particle;
}

void PoolParticle::PutParticle(Particle* component) {
  if (component == nullptr) return;
  // Keyed by the same typeParticle() that GetParticle matches templates with, so a returned
  // particle can be found again.
  _keyProjectile.giveBack(component, component->typeParticle(), _textDynamicParent, world());
}

void PoolParticle::Clear() {
  _keyProjectile.clear();
}
