/*
 * Carries a melee swing from animation event to damage. onCreate looks up the sibling components,
 * onEnable subscribes to the animation relay, and the relay's events then drive the blow, the end
 * of the swing and the weapon trail. Reach and facing are tested when the blow lands and again
 * when the swing ends, because the target can move in between.
 */
#include "game/enemies/swordsman_attack.hpp"

#include <glm/geometric.hpp>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/swordsman_animation_event.hpp"
#include "game/enemies/swordsman_roles.hpp"
#include "game/units/health.hpp"

void SwordsmanAttack::onCreate() {
  _enemyComponent = _swordsmanComponent.get();
  EnemyAttack::onCreate();
  // Without a main component both pointers stay null, and onEnable and onDisable then skip the
  // relay's events.
  if (!_swordsmanComponent) return;
  _swrodsmanAnimationEvent = _swordsmanComponent->GetComponentFromItem<SwordsmanAnimationEvent>();
  _swrodsmanMove = _swordsmanComponent->GetComponentFromItem<SwordsmanMove>();
}

void SwordsmanAttack::onEnable() {
  EnemyAttack::onEnable();
  if (_swrodsmanAnimationEvent == nullptr) return;
  // OnApplyDamage and OnEndApplyDamage are virtual, so an override in a derived attack is what
  // runs. Every subscription here has its counterpart in onDisable.
  _swrodsmanAnimationEvent->onApplyDamage.subscribe(this, &SwordsmanAttack::OnApplyDamage);
  _swrodsmanAnimationEvent->onEndApplyDamage.subscribe(this, &SwordsmanAttack::OnEndApplyDamage);
  _swrodsmanAnimationEvent->onStartAttack.subscribe(this, &SwordsmanAttack::OnStartAttack);
  _swrodsmanAnimationEvent->onStartAnimation.subscribe(this, &SwordsmanAttack::OnStartAnimation);
}

void SwordsmanAttack::onDisable() {
  EnemyAttack::onDisable();
  if (_swrodsmanAnimationEvent == nullptr) return;
  _swrodsmanAnimationEvent->onApplyDamage.unsubscribe(this, &SwordsmanAttack::OnApplyDamage);
  _swrodsmanAnimationEvent->onEndApplyDamage.unsubscribe(this, &SwordsmanAttack::OnEndApplyDamage);
  _swrodsmanAnimationEvent->onStartAttack.unsubscribe(this, &SwordsmanAttack::OnStartAttack);
  _swrodsmanAnimationEvent->onStartAnimation.unsubscribe(this, &SwordsmanAttack::OnStartAnimation);
}

bool SwordsmanAttack::IsApplyDamage() const {
  const BaseUnitComponent::Main* target = _targetUnit.get();
  if (target == nullptr || _enemyComponent == nullptr) return false;
  // A stopping distance of 2.0 gives a reach of 3.2; with no record only the margin of 1.2
  // remains. A target exactly at the reach still counts.
  const float reach = (_enemyComponent->enemyConfigSO() != nullptr
                           ? _enemyComponent->enemyConfigSO()->stoppingDistance
                           : 0.0f) +
                      kReachMargin;
  return glm::distance(_enemyComponent->transform().position(), target->transform().position()) <=
         reach;
}

bool SwordsmanAttack::IsLookToTarget() const {
  return IsLookToTarget(kFacingAngle);
}

bool SwordsmanAttack::IsLookToTarget(float angle) const {
  const BaseUnitComponent::Main* target = _targetUnit.get();
  if (target == nullptr || _enemyComponent == nullptr) return false;
  glm::quat look = engine::math::lookRotation(target->transform().position() -
                                              _enemyComponent->transform().position());
  look.x = 0.0f;
  // The comparison is strict: with the default limit of 70, an angle of 69 passes and 70 does not.
  return engine::math::quatAngle(look, transform().rotation()) < angle;
}

// True means the blow landed, not that damage was dealt: a target without health still returns
// true, so the callers play their effects and the robber's theft event is raised.
bool SwordsmanAttack::Strike() {
  BaseUnitComponent::Main* target = _targetUnit.get();
  if (target == nullptr || !IsApplyDamage() || !IsLookToTarget()) return false;
  // A unit without health (a waypoint) takes no blow.
  if (auto* health = target->GetComponentFromItem<BaseUnitComponent::Health>()) {
    health->TakeDamage(damage(), 0.0f);
  }
  return true;
}

void SwordsmanAttack::OnApplyDamage() {
  if (!Strike()) return;
  if (_applyDamageEffect) _applyDamageEffect->play();
  if (_hitEffect) _hitEffect->play();
}

// With no pause configured a swordsman who keeps reach and facing swings on.
void SwordsmanAttack::OnEndApplyDamage() {
  // Returning here leaves the state and the attack flag as they are, so the attack is not
  // interrupted. Any cooldown other than exactly zero leads to the pause below.
  if (IsLookToTarget() && IsApplyDamage() && _cooldownAttack == 0.0f) return;
  if (_enemyComponent != nullptr) _enemyComponent->ChangeState(TypeState::Nothing);
  SetCurrentAttackBool(false);
  StartCooldown();
}

// Pairs with OnStartAnimation: the trail appears when an attack starts and goes when the relay
// reports the start of an animation.
void SwordsmanAttack::OnStartAttack() {
  if (_trailRenderer) _trailRenderer->setEnabled(true);
}

void SwordsmanAttack::OnStartAnimation() {
  if (_trailRenderer) _trailRenderer->setEnabled(false);
}
