#include "game/enemies/enemy_detect.hpp"

#include "engine/core/entity.hpp"
#include "game/enemies/enemy_main.hpp"

void EnemyDetect::onCreate() {
  _resourceComponent = _enemyComponent;
  _mainCollider = entity().getComponent<engine::Collider>();
}

void EnemyDetect::onEnable() {
  if (_mainCollider) _mainCollider->setEnabled(true);
  if (_enemyComponent == nullptr) return;
  subscribedMain_ = _enemyComponent;
  subscribedMain_->onState.subscribe(this, &EnemyDetect::OnState);
}

void EnemyDetect::onDisable() {
  if (subscribedMain_ == nullptr) return;
  subscribedMain_->onState.unsubscribe(this, &EnemyDetect::OnState);
  subscribedMain_ = nullptr;
}

// The hero can no longer target a dead enemy; a revived one he can, also when the collider does
// not stand under the model that is hidden and shown again.
void EnemyDetect::OnState(TypeState typeState) {
  if (!_mainCollider) return;
  if (typeState == TypeState::die) _mainCollider->setEnabled(false);
  if (typeState == TypeState::revival) _mainCollider->setEnabled(true);
}
