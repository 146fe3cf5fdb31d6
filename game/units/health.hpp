#pragma once
// A unit's health: the base behaviour that the hero's and the resources' health refine. Health is
// refilled whenever the unit's visual is shown again.
#include <tuple>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/units/main.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Visual;

class Health : public engine::Component, public IHealth {
 public:
  float maxHealth() const override { return _maxHealth; }
  void setMaxHealth(float value) override { _maxHealth = value; }
  float health() const override { return _health; }
  void setHealth(float value) override { _health = value; }
  bool isLifing() const override { return _isLifing; }
  void setIsLifing(bool value) override { _isLifing = value; }
  bool isImmortality() const { return isImmortality_; }
  void setIsImmortality(bool value) { isImmortality_ = value; }

  virtual void OnActiveVisual(bool isActive);
  void AddHealth(float amount) override;
  void RemoveHealth(float amount) override;
  // Critical damage is a flat addition.
  void TakeDamage(float damage, float criritcalDamage) override;
  // Damage over time never stacks: a request while one runs is ignored.
  void DamageOverTime(float damage, float interval, float duration);
  void ActiveImmortality(bool isActive) override { setIsImmortality(isActive); }

  engine::Event<float, float> onHealth;  // current, maximum
  engine::Event<> onTakeDamage;

  static constexpr auto fields() {
    return std::tuple{engine::field("_baseUnitComponent", &Health::_baseUnitComponent)};
  }

 protected:
  void onStart() override;
  void onDestroy() override;
  // The base only raises the flag and waits a frame; kinds that deal the damage call it first.
  virtual engine::Routine DamageOverTimeRoutine(float damage, float interval, float duration);

  engine::Ref<Main> _baseUnitComponent;
  float _maxHealth = 0.0f;
  float _health = 0.0f;
  bool _isDamageOverTime = false;
  bool _isLifing = true;

 private:
  bool isImmortality_ = false;
  engine::Ref<Visual> visual_;
};

}  // namespace BaseUnitComponent
