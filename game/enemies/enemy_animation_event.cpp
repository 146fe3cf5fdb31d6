/*
 * Switches root motion on when the enemy's state becomes die and off again when the death clip
 * calls EndDeath.
 */
#include "game/enemies/enemy_animation_event.hpp"

#include "engine/core/transform.hpp"
#include "game/enemies/enemy_main.hpp"

void EnemyAnimationEvent::onEnable() {
  if (_enemyMain == nullptr) return;
  // Remembers the object subscribed to, so that onDisable leaves that same one even if _enemyMain
  // has changed since.
  subscribedMain_ = _enemyMain;
  subscribedMain_->onState.subscribe(this, &EnemyAnimationEvent::OnState);
}

void EnemyAnimationEvent::onDisable() {
  if (subscribedMain_ == nullptr) return;
  subscribedMain_->onState.unsubscribe(this, &EnemyAnimationEvent::OnState);
  subscribedMain_ = nullptr;
}

void EnemyAnimationEvent::OnState(TypeState typeState) {
  if (typeState != TypeState::die) return;
  if (engine::Animator* a = animator()) a->setApplyRootMotion(true);
}

void EnemyAnimationEvent::EndDeath() {
  // Comes before the position reset, since a clip still playing could otherwise move the model
  // away again.
  if (engine::Animator* a = animator()) a->setApplyRootMotion(false);
  transform().setLocalPosition(glm::vec3(0.0f));
  onEndDeath.raise();
}
