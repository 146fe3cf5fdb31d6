#pragma once
// What every enemy's attack shares: it keeps the target its zone found, starts an attack when the
// target is in range and faced, and after each attack waits its cool-down before the next
// attack animation. A hit during the cool-down starts the cool-down again.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/units/attack.hpp"

class EnemyMain;
class EnemyMove;
class EnemyHealth;
class EnemyZoneDetect;
class EnemyAnimationEvent;

class EnemyAttack : public BaseUnitComponent::Attack {
 public:
  static constexpr const char* _attackName = "Attack";
  static constexpr const char* _speedAttackName = "SpeedAttack";
  static constexpr float kCooldownMargin = 0.1f;  // seconds added to every cool-down

  // Enabled and the unit not disabled; the read is kept.
  bool isAttack() const override;

  virtual void UpdateTarget(BaseUnitComponent::Main* component);
  void OnState(TypeState typeState);
  void OnTrigger();
  void AttackTarget();
  void CooldownAttack();
  // Counts the animator's Bool parameters named "Attack..." (Attack0, Attack1, ...).
  void InitAnimationAttack();

  BaseUnitComponent::Main* targetUnit() const { return _targetUnit.get(); }
  bool isCooldownAttack() const { return _isCooldownAttack; }
  int indexAttackAnimation() const { return _indexAttackAnimation; }
  int attackAnimationCount() const { return _attackAnimationCount; }

  static constexpr auto fields() {
    return std::tuple{engine::field("_weapon", &EnemyAttack::_weapon)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // The Bool of the attack animation now chosen; empty without attack animations.
  const std::string& currentAttackName() const;
  void SetCurrentAttackBool(bool value);
  // Ends the attack and starts the pause before the next one.
  void StartCooldown();

  engine::Ref<engine::Entity> _weapon;
  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  EnemyMove* _enemyMove = nullptr;
  EnemyHealth* _enemyHealth = nullptr;
  EnemyZoneDetect* _enemyZoneDetect = nullptr;
  EnemyAnimationEvent* _enemyAnimationEvent = nullptr;
  engine::Ref<BaseUnitComponent::Main> _targetUnit;
  float _rangeAttack = 0.0f;
  float _countCooldownAttack = 0.0f;
  float _cooldownAttack = 0.0f;  // seconds
  bool _isCooldownAttack = false;
  int _attackAnimationCount = 0;
  int _indexAttackAnimation = 0;
  float _speedAttackAnim = 1.0f;

 private:
  // The Bool names, made once so that the frame's attack step builds no strings.
  std::vector<std::string> attackNames_;
  EnemyMain* subscribedMain_ = nullptr;
};
