/*
 * Answers whether a projectile still flies, and gives the base move its unit from
 * _projectileComponent when none is set.
 */
#include "game/enemies/projectile_move.hpp"

#include "game/enemies/projectile_main.hpp"

void ProjectileMove::onCreate() {
  if (!_baseUnitComponent) _baseUnitComponent = _projectileComponent;
}

bool ProjectileMove::isMoving() const {
  const bool moving =
      enabled() && _projectileComponent && _projectileComponent->typeState() != TypeState::die;
  const_cast<ProjectileMove*>(this)->_isMoving = moving;
  return moving;
}
