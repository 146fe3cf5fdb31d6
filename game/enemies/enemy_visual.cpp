/*
 * Measures at intervals how far the camera is from the enemy and raises the answer through
 * onActiveVisible, which EnemyMain turns into waking or sleeping. The answer is raised at every
 * check, changed or not, so listeners must accept the same value repeatedly.
 */
#include "game/enemies/enemy_visual.hpp"

#include <glm/geometric.hpp>

#include "engine/core/time.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/pools/pool_manager.hpp"

// The distance that puts an enemy to sleep is the camera's.
#include "game/camera/camera_main.hpp"

void EnemyVisual::onCreate() {
  if (_cameraMain != nullptr) _mainCameraT = &_cameraMain->transform();
}

void EnemyVisual::onEnable() {
  GameResourceComponent::Visual::onEnable();
  PoolParticle* pool = _poolManager != nullptr ? _poolManager->poolParticle() : nullptr;
  if (pool == nullptr || _enemyComponent == nullptr) return;
  if (Particle* particle = pool->GetParticle(TypeParticle::revivel)) {
    particle->transform().setPosition(_enemyComponent->transform().position() +
                                      glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

void EnemyVisual::update() {
  _countTime += time().deltaTime();
  if (_countTime < _interavl) return;
  _countTime = 0.0f;
  if (!_mainCameraT) return;
  // The enemy's own position counts; the model's serves only when no enemy is set.
  const glm::vec3 at =
      _enemyComponent != nullptr ? _enemyComponent->transform().position() : transform().position();
  const float distance = glm::distance(at, _mainCameraT->position());
  // The limit itself is still near: with the default of 80, a distance of 80 keeps the enemy awake
  // and 80.5 puts it to sleep.
  onActiveVisible.raise(distance <= _distance);
}
