/*
 * Makes a straight shot that poisons instead of striking. ToxicAttack reads the poison's timing at
 * start, and Die has it start the damage over time on the stored unit before the shot returns to
 * the pool.
 */
#include "game/enemies/projectile_toxic.hpp"

#include "game/units/health.hpp"

void ToxicMain::onCreate() {
  _toxicAttack = GetComponentFromItem<ToxicAttack>();
  ProjectileMain::onCreate();
}

void ToxicMain::Die() {
  if (_toxicAttack) _toxicAttack->ApplyDamage();
  RevertInPool();
  ProjectileMain::Die();
}

void ToxicMove::onCreate() {
  _projectileComponent = _toxicComponent;
  ProjectileStraightMove::onCreate();
}

void ToxicAttack::onCreate() {
  _projectileComponent = _toxicComponent;
  ProjectileAttack::onCreate();
}

void ToxicAttack::onStart() {
  // Without a record both times keep their initial 0.
  if (_toxicComponent && _toxicComponent->projectileConfigSO() != nullptr) {
    _interval = _toxicComponent->projectileConfigSO()->intervalDamage;
    _duration = _toxicComponent->projectileConfigSO()->durationDamage;
  }
}

void ToxicAttack::ApplyDamage() {
  if (BaseUnitComponent::Main* unit = _targetUnit.get()) {
    if (auto* health = unit->GetComponentFromItem<BaseUnitComponent::Health>()) {
      // With the record's defaults, the poison gets an interval of 0.5 and a duration of 1.
      health->DamageOverTime(damage(), _interval, _duration);
    }
  }
  // Kept, a pooled shot would poison the hero again at the end of a later flight that never
  // touched him.
  _targetUnit = nullptr;
}

void ToxicDetect::onCreate() {
  _projectileComponent = _toxicComponent;
}
