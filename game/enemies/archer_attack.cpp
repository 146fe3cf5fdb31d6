/*
 * Carries a shot through its animation events: the draw effect starts, a pooled projectile is
 * launched, and the end of the shot decides between another shot and a pause. EnemyAttack picks
 * the moment to attack and runs the pause; this class supplies the projectile and ends the attack.
 * The event handlers run only between onEnable and onDisable, which must list the same four
 * subscriptions.
 */
#include "game/enemies/archer_attack.hpp"

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/archer_animation_event.hpp"
#include "game/enemies/archer_roles.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/pools/pool_manager.hpp"

// Whatever unit he targets, the archer aims at where the hero stands.
#include "game/player/player_move.hpp"

void ArcherAttack::onCreate() {
  // EnemyAttack::onCreate finds its sibling components through this pointer, so it has to be
  // filled first.
  _enemyComponent = _archerComponent.get();
  EnemyAttack::onCreate();
  if (!_archerComponent) return;
  _archerAnimationEvent = _archerComponent->GetComponentFromItem<ArcherAnimationEvent>();
  _archerMove = _archerComponent->GetComponentFromItem<ArcherMove>();
}

void ArcherAttack::onStart() {
  if (_archerComponent && _archerComponent->archerConfigSO() != nullptr) {
    _criticalDamage = _archerComponent->archerConfigSO()->criticalDamage;
  }
  EnemyAttack::onStart();
}

void ArcherAttack::onEnable() {
  EnemyAttack::onEnable();
  if (_archerAnimationEvent == nullptr) return;
  _archerAnimationEvent->onStartFire.subscribe(this, &ArcherAttack::OnStartFire);
  _archerAnimationEvent->onFire.subscribe(this, &ArcherAttack::OnFire);
  _archerAnimationEvent->onEndFire.subscribe(this, &ArcherAttack::OnEndFire);
  _archerAnimationEvent->onStartAnimation.subscribe(this, &ArcherAttack::OnStartAnimation);
}

void ArcherAttack::onDisable() {
  EnemyAttack::onDisable();
  if (_archerAnimationEvent == nullptr) return;
  _archerAnimationEvent->onStartFire.unsubscribe(this, &ArcherAttack::OnStartFire);
  _archerAnimationEvent->onFire.unsubscribe(this, &ArcherAttack::OnFire);
  _archerAnimationEvent->onEndFire.unsubscribe(this, &ArcherAttack::OnEndFire);
  _archerAnimationEvent->onStartAnimation.unsubscribe(this, &ArcherAttack::OnStartAnimation);
}

// Half of the shots, as authored.
float ArcherAttack::criticalDamage() {
  // A draw of 0.7 gives the bonus, while 0.3 or exactly 0.5 gives 0.
  return world().runtime().random().value01() > kCriticalChance ? _criticalDamage : 0.0f;
}

// The limit applies to either side: at equal height, a target 90 degrees off still counts as faced
// and one at 120 does not. Without a target the answer is false, which makes OnEndFire pause.
bool ArcherAttack::IsLookToTarget() const {
  const BaseUnitComponent::Main* target = _targetUnit.get();
  if (target == nullptr || _enemyComponent == nullptr) return false;
  glm::quat look = engine::math::lookRotation(target->transform().position() -
                                              _enemyComponent->transform().position());
  look.x = 0.0f;
  return engine::math::quatAngle(look, transform().rotation()) < kFacingAngle;
}

void ArcherAttack::OnStartFire() {
  if (_powerDrawEffect) _powerDrawEffect->play();
}

void ArcherAttack::OnStartAnimation() {
  if (_powerDrawEffect) _powerDrawEffect->stop();
}

void ArcherAttack::OnFire() {
  PoolProjectile* pool = _poolManager != nullptr ? _poolManager->poolPorjectile() : nullptr;
  const ArcherConfigSO* config = _archerComponent ? _archerComponent->archerConfigSO() : nullptr;
  if (pool == nullptr || config == nullptr) return;
  ProjectileMain* projectile = pool->GetProjectile(config->typeProjectile);
  // Without a projectile the shot is dropped, but the animation runs on and OnEndFire still
  // follows.
  if (projectile == nullptr) return;
  const engine::Transform& exit = _pointExit ? *_pointExit : transform();
  // The pose is set before the launch, and without an exit point the projectile leaves from this
  // component's own transform.
  projectile->transform().setPosition(exit.position());
  projectile->transform().setRotation(exit.rotation());
  projectile->UpdateTargetPosition(exit.position(), PlayerMove::Position, damage(),
                                   criticalDamage());
}

void ArcherAttack::OnEndFire() {
  // _cooldownAttack is the length from the record, not the time left. Only a record with 0 lets
  // the attack Bool stay set and the shot repeat; with 0.5 every shot ends in a pause.
  if (IsLookToTarget() && _cooldownAttack == 0.0f) return;
  if (_enemyComponent != nullptr) _enemyComponent->ChangeState(TypeState::Nothing);
  // Clears the Bool of the shot just made; the index moves on only when the pause is over.
  SetCurrentAttackBool(false);
  StartCooldown();
  if (_powerDrawEffect) _powerDrawEffect->stop();
}
