/*
 * Runs a cycle each frame: wait out the pause, check range and facing, then set the current
 * attack's Bool. The target comes from the zone's event and is dropped on death. Nothing here
 * starts the pause by itself: a derived class has to call StartCooldown when its attack ends, as
 * ArcherAttack does in OnEndFire. When the pause is over, the next attack animation is chosen in
 * turn.
 */
#include "game/enemies/enemy_attack.hpp"

#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/enemies/enemy_move.hpp"
#include "game/enemies/enemy_zone_detect.hpp"

void EnemyAttack::onCreate() {
  _baseUnitComponent = _enemyComponent;
  if (_enemyComponent == nullptr) return;
  _enemyMove = _enemyComponent->GetComponentFromItem<EnemyMove>();
  _enemyHealth = _enemyComponent->GetComponentFromItem<EnemyHealth>();
  _enemyZoneDetect = _enemyComponent->GetComponentFromItem<EnemyZoneDetect>();
  _enemyAnimationEvent = _enemyComponent->GetComponentFromItem<EnemyAnimationEvent>();
}

void EnemyAttack::onStart() {
  BaseUnitComponent::Attack::onStart();
  if (const EnemyConfigSO* config =
          _enemyComponent != nullptr ? _enemyComponent->enemyConfigSO() : nullptr) {
    _speedAttackAnim = config->speedAttackAnim;
    _cooldownAttack = config->cooldownAttack;
    // The attack range is the distance at which the enemy stops walking, so one record value
    // serves both.
    _rangeAttack = config->stoppingDistance;
  }
  InitAnimationAttack();
}

void EnemyAttack::InitAnimationAttack() {
  _attackAnimationCount = 0;
  attackNames_.clear();
  if (_enemyAnimationEvent == nullptr) return;
  for (std::size_t i = 0; i < _enemyAnimationEvent->parametrCount(); ++i) {
    const engine::AnimatorParameter* parameter =
        _enemyAnimationEvent->AnimatorControllerParametr(i);
    // A trigger or float whose name begins with "Attack" is not counted.
    if (parameter == nullptr || parameter->type != engine::AnimatorParameterType::boolean) continue;
    if (!std::string_view(parameter->name).starts_with(_attackName)) continue;
    ++_attackAnimationCount;
  }
  // Names are built from the count, not copied: two matches give Attack0 and Attack1. The animator
  // must therefore number its Bools from 0 without gaps.
  for (int i = 0; i < _attackAnimationCount; ++i) {
    attackNames_.push_back(std::string(_attackName) + std::to_string(i));
  }
}

void EnemyAttack::onEnable() {
  if (_enemyComponent != nullptr) {
    // Kept apart from _enemyComponent so that onDisable unsubscribes from the object that was
    // really subscribed to.
    subscribedMain_ = _enemyComponent;
    subscribedMain_->onState.subscribe(this, &EnemyAttack::OnState);
  }
  if (_enemyZoneDetect != nullptr) {
    _enemyZoneDetect->onDetectTarget.subscribe(this, &EnemyAttack::UpdateTarget);
  }
  if (_enemyHealth != nullptr) _enemyHealth->onTrigger.subscribe(this, &EnemyAttack::OnTrigger);
}

void EnemyAttack::onDisable() {
  if (subscribedMain_ != nullptr) {
    subscribedMain_->onState.unsubscribe(this, &EnemyAttack::OnState);
    subscribedMain_ = nullptr;
  }
  if (_enemyZoneDetect != nullptr) {
    _enemyZoneDetect->onDetectTarget.unsubscribe(this, &EnemyAttack::UpdateTarget);
  }
  if (_enemyHealth != nullptr) _enemyHealth->onTrigger.unsubscribe(this, &EnemyAttack::OnTrigger);
}

bool EnemyAttack::isAttack() const {
  return enabled() && _enemyComponent != nullptr &&
         _enemyComponent->typeState() != TypeState::disable;
}

void EnemyAttack::update() {
  if (isAttack()) AttackTarget();
}

const std::string& EnemyAttack::currentAttackName() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  if (_indexAttackAnimation < 0 ||
      static_cast<std::size_t>(_indexAttackAnimation) >= attackNames_.size()) {
    return kNone;
  }
  return attackNames_[static_cast<std::size_t>(_indexAttackAnimation)];
}

void EnemyAttack::SetCurrentAttackBool(bool value) {
  const std::string& name = currentAttackName();
  if (_enemyAnimationEvent != nullptr && !name.empty()) _enemyAnimationEvent->SetBool(name, value);
}

// Repeats every frame while the target stays in range and faced.
void EnemyAttack::AttackTarget() {
  BaseUnitComponent::Main* target = _targetUnit.get();
  if (target == nullptr) return;
  // Checked after the target, so the pause does not run down while there is no target.
  if (_isCooldownAttack) {
    CooldownAttack();
    return;
  }
  // A target at exactly the range is still attacked. Leaving here does not clear a Bool already
  // set, so a swing under way is not cut short.
  if (glm::distance(transform().position(), target->transform().position()) > _rangeAttack) return;
  if (_enemyMove != nullptr && _enemyMove->isRotate()) return;
  _enemyComponent->ChangeState(TypeState::attack);
  SetCurrentAttackBool(true);
  if (_enemyAnimationEvent != nullptr) {
    _enemyAnimationEvent->SetFloatSpeed(_speedAttackName, _speedAttackAnim);
  }
}

void EnemyAttack::CooldownAttack() {
  _countCooldownAttack += time().deltaTime();
  // With the default 0.5 the pause lasts at least 0.6 seconds, rounded up to the frame that
  // reaches it.
  if (_countCooldownAttack < _cooldownAttack + kCooldownMargin) return;
  _isCooldownAttack = false;
  _countCooldownAttack = 0.0f;
  // Wraps round: with three animations, index 2 is followed by (2 + 1) % 3 = 0. The test for a
  // count above 0 avoids a division by zero.
  _indexAttackAnimation =
      _attackAnimationCount > 0 ? (_indexAttackAnimation + 1) % _attackAnimationCount : 0;
}

void EnemyAttack::StartCooldown() {
  _isCooldownAttack = true;
  _countCooldownAttack = 0.0f;
}

void EnemyAttack::UpdateTarget(BaseUnitComponent::Main* component) {
  _targetUnit = component;
  if (component != nullptr) return;
  // With the target lost, AttackTarget returns early each frame and would never clear the Bool, so
  // it is done here.
  SetCurrentAttackBool(false);
  if (_enemyComponent != nullptr) _enemyComponent->ChangeState(TypeState::Nothing);
}

void EnemyAttack::OnState(TypeState typeState) {
  // Death is handled as a lost target; the pause and its count stay as they are.
  if (typeState == TypeState::die) UpdateTarget(nullptr);
}

// A hit while ready changes nothing here.
void EnemyAttack::OnTrigger() {
  if (!_isCooldownAttack) return;
  SetCurrentAttackBool(false);
  if (_enemyComponent != nullptr) _enemyComponent->ChangeState(TypeState::Nothing);
  // A hit 0.4 seconds into a 0.6 second pause puts the next attack off until 1.0 second after the
  // pause began.
  _countCooldownAttack = 0.0f;
}
