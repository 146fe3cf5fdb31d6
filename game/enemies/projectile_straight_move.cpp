#include "game/enemies/projectile_straight_move.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/projectile_main.hpp"

// Every flight gets its whole lifetime, also after an earlier one ended early on the hero.
void ProjectileStraightMove::onEnable() {
  _countTime = 0.0f;
}

void ProjectileStraightMove::onStart() {
  ProjectileMove::onStart();
  if (_projectileComponent && _projectileComponent->projectileConfigSO() != nullptr) {
    _timeLife = _projectileComponent->projectileConfigSO()->timeLife;
  }
}

void ProjectileStraightMove::update() {
  if (!isMoving()) return;
  const float deltaTime = time().deltaTime();
  transform().translate(transform().forward() * (speedForward() * deltaTime));
  _countTime += deltaTime;
  if (_countTime >= _timeLife) {
    _countTime = 0.0f;
    _projectileComponent->ChangeState(TypeState::die);
  }
}
