/*
 * Follows the hero's state while enabled and lets the death clip's root motion move the model;
 * EndDeath takes that back and then announces the end.
 */
#include "game/player/player_animation_event.hpp"

#include "engine/core/transform.hpp"
#include "game/player/player_main.hpp"

void PlayerAnimationEvent::onEnable() {
  // Kept so that onDisable unsubscribes from the same object, even if the reference has changed
  // since.
  subscribed_ = _playerComponent.get();
  if (subscribed_ != nullptr) subscribed_->onState.subscribe(this, &PlayerAnimationEvent::OnState);
}

void PlayerAnimationEvent::onDisable() {
  if (subscribed_ != nullptr) {
    subscribed_->onState.unsubscribe(this, &PlayerAnimationEvent::OnState);
  }
  subscribed_ = nullptr;
}

void PlayerAnimationEvent::OnState(TypeState typeState) {
  if (typeState != TypeState::die) return;
  if (engine::Animator* controller = animator()) controller->setApplyRootMotion(true);
}

void PlayerAnimationEvent::EndApplyDamage() {
  onEndApplyDamage.raise();
  EndAnimation();
}

// The death clip may have walked the model off its root; it comes back for the revival.
void PlayerAnimationEvent::EndDeath() {
  if (engine::Animator* controller = animator()) controller->setApplyRootMotion(false);
  transform().setLocalPosition(glm::vec3(0.0f));
  // Raised after the reset, so listeners find the model back at its root.
  onEndDeath.raise();
  EndAnimation();
}
