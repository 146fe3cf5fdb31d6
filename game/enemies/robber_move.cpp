/*
 * Starts the princess's abduction on the animation side. After the swordsman's late update, the
 * robber checks that he is moving towards the hunted princess and has come within his stopping
 * distance, then fires the carrying trigger. RobberAttack keeps a separate flag of the same name
 * for the weapon.
 */
#include "game/enemies/robber_move.hpp"

#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/robber_component.hpp"
#include "game/enemies/robber_princess.hpp"

void RobberMove::onCreate() {
  // Must precede the base call, which copies this reference into the enemy family's.
  if (!_swordsmanComponent) _swordsmanComponent = _robberComponent.get();
  SwordsmanMove::onCreate();
}

void RobberMove::onStart() {
  _princessMain = robber_princess::Find(world());
  SwordsmanMove::onStart();
}

void RobberMove::lateUpdate() {
  SwordsmanMove::lateUpdate();
  PrincessMainT* princess = _princessMain.get();
  if (_isTakePrincess || !robber_princess::IsHunted(_levelManager, princess)) return;
  if (!isMoving() || targetUnit() != princess || _enemyAnimationEvent == nullptr) return;
  if (!robber_princess::IsWithin(transform(), *princess, stoppingDistance())) return;
  _enemyAnimationEvent->SetTrigger(_takePrincessName);
  // Set together with the trigger, so later frames return early and the clip is not triggered
  // again.
  _isTakePrincess = true;
}
