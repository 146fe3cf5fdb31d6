#include "game/enemies/projectile_attack.hpp"

#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/units/health.hpp"

// A pooled projectile is activated for every shot; its handlers stay subscribed for its whole
// life, since an event lets go of its handler list when the last one leaves and a shot would
// then make it anew. A parked projectile raises nothing, so they never run while it waits.
void ProjectileAttack::onCreate() {
  if (!_baseUnitComponent) _baseUnitComponent = _projectileComponent;
  if (_projectileComponent) {
    detect_ = _projectileComponent->GetComponentFromItem<ProjectileDetect>();
  }
  if (detect_) detect_->onTargetDetect.subscribe(this, &ProjectileAttack::OnTargetDetect);
}

void ProjectileAttack::onDestroy() {
  if (detect_) detect_->onTargetDetect.unsubscribe(this, &ProjectileAttack::OnTargetDetect);
}

void ProjectileAttack::ChangeDamage(float damage, float criticalDamage) {
  setDamage(damage);
  _criticalDamage = criticalDamage;
}

void ProjectileAttack::OnTargetDetect(BaseUnitComponent::Main* unit) {
  _targetUnit = unit;
}

void ProjectileAttack::ApplyDamage() {
  if (BaseUnitComponent::Main* unit = _targetUnit.get()) {
    if (auto* health = unit->GetComponentFromItem<BaseUnitComponent::Health>()) {
      health->TakeDamage(damage(), _criticalDamage);
    }
  }
  _targetUnit = nullptr;
}
