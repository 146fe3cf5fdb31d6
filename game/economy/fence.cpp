/*
 * Listens to the guard's state while enabled and fires the animator's "Open" trigger when that
 * state becomes `die`; without a guard or an animator nothing happens.
 */
#include "game/economy/fence.hpp"

#include "engine/core/entity.hpp"

void Fence::onEnable() {
  if (_enemyMain) _enemyMain->onState.subscribe(this, &Fence::OnState);
}

void Fence::onDisable() {
  if (_enemyMain) _enemyMain->onState.unsubscribe(this, &Fence::OnState);
}

void Fence::onStart() {
  _animator = entity().getComponent<engine::Animator>();
}

void Fence::OnState(TypeState typeState) {
  if (typeState == TypeState::die && _animator) _animator->setTrigger("Open");
}
