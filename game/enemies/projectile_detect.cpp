/*
 * Ends a projectile when the hero's detection volume enters its trigger, telling the listeners
 * first which unit was touched.
 */
#include "game/enemies/projectile_detect.hpp"

#include "engine/core/entity.hpp"
#include "game/enemies/projectile_main.hpp"

// A projectile answers the hero's own detection volume.
#include "game/player/player_detect.hpp"

BaseUnitComponent::Main* ProjectileDetect::baseUnitComponent() const {
  return _projectileComponent.get();
}

bool ProjectileDetect::isDetect() const {
  const bool detect =
      enabled() && _projectileComponent && _projectileComponent->typeState() != TypeState::die;
  const_cast<ProjectileDetect*>(this)->_isDetect = detect;
  return detect;
}

void ProjectileDetect::onTriggerEnter(engine::Collider& other) {
  const auto* hero = other.entity().getComponent<PlayerDetect>();
  if (hero == nullptr || !isDetect()) return;
  // Raised before the state change, so the attack already holds the unit when die arrives; once
  // the state is die, further volumes fail isDetect.
  onTargetDetect.raise(hero->baseUnitComponent());
  _projectileComponent->ChangeState(TypeState::die);
}
