/*
 * Runs the robber's attack in two modes, chosen each frame by whether his target is the hunted
 * princess. Against other targets the swordsman's attack runs and a landed blow raises
 * onApplyDamage, which RobberComponent answers by stealing. Against her, update puts the weapon
 * away once he is close enough, and the carrying clip's event later attaches her to him.
 */
#include "game/enemies/robber_attack.hpp"

#include "game/enemies/robber_animation_event.hpp"
#include "game/enemies/robber_princess.hpp"

void RobberAttack::onStart() {
  _princessMain = robber_princess::Find(world());
  SwordsmanAttack::onStart();
}

void RobberAttack::onEnable() {
  SwordsmanAttack::onEnable();
  RobberAnimationEvent::OnTakePrincess.subscribe(this, &RobberAttack::OnTakePrincess);
}

void RobberAttack::onDisable() {
  // The event is static and outlives this component, so the subscription made in onEnable must be
  // taken back here.
  RobberAnimationEvent::OnTakePrincess.unsubscribe(this, &RobberAttack::OnTakePrincess);
  SwordsmanAttack::onDisable();
}

void RobberAttack::update() {
  if (!isAttack()) return;
  PrincessMainT* princess = _princessMain.get();
  if (!robber_princess::IsHunted(_levelManager, princess) || targetUnit() != princess) {
    AttackTarget();
    return;
  }
  // Once the weapon is away there is nothing more to do for her in this update.
  if (_isTakePrincess) return;
  if (!robber_princess::IsWithin(transform(), *princess, _rangeAttack + kPrincessReachMargin)) {
    return;
  }
  if (_weapon) _weapon->setActive(false);
  _isTakePrincess = true;
}

// The base class subscribes its own virtual OnApplyDamage, and the call through that member
// pointer dispatches here, so the robber needs no second subscription.
void RobberAttack::OnApplyDamage() {
  if (!Strike()) return;
  onApplyDamage.raise();
  if (_applyDamageEffect) _applyDamageEffect->play();
}

void RobberAttack::OnTakePrincess() {
  PrincessMainT* princess = _princessMain.get();
  if (!robber_princess::IsHunted(_levelManager, princess) || !_pointForPrincess) return;
  engine::Transform& carried = princess->entity().transform();
  // The parent is set first because the local position and rotation below are relative to it. The
  // quaternion is given w first, so 1, 0, 0, 0 is no rotation.
  carried.setParent(_pointForPrincess.get());
  carried.setLocalPosition(glm::vec3(0.0f));
  carried.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
