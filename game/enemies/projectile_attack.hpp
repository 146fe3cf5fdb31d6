#pragma once
// What a projectile does to the unit it touched: one blow of the shooter's damage and critical
// damage, applied when the projectile ends. The damage never comes from the record.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/units/attack.hpp"

class ProjectileMain;
class ProjectileDetect;

class ProjectileAttack : public BaseUnitComponent::Attack {
 public:
  void ChangeDamage(float damage, float criticalDamage);
  // The blow on the touched unit's health, once: the touched unit is forgotten afterwards, so a
  // pooled projectile never hurts anyone it did not touch on this flight.
  virtual void ApplyDamage();

  float criticalDamage() const { return _criticalDamage; }
  BaseUnitComponent::Main* targetUnit() const { return _targetUnit.get(); }

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Attack::fields(),
        std::tuple{engine::field("_projectileComponent", &ProjectileAttack::_projectileComponent)});
  }

 protected:
  void onCreate() override;
  void onDestroy() override;
  // The damage comes from the shooter, never from the record.
  void onStart() override {}

  void OnTargetDetect(BaseUnitComponent::Main* unit);

  engine::Ref<ProjectileMain> _projectileComponent;
  engine::Ref<BaseUnitComponent::Main> _targetUnit;  // empty when nothing was touched
  float _criticalDamage = 0.0f;

 private:
  engine::Ref<ProjectileDetect> detect_;
};
