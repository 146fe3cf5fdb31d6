/*
 * Runs an arrow from the shooter's hand-over to its return to the pool. UpdateTargetPosition lays
 * the arc, ArrowMove flies it, and a touch reported by ArrowDetect reaches both ArrowAttack, which
 * stores the unit, and ArrowMain, which hangs the arrow on it. Die then spends the stored unit and
 * starts the wait.
 */
#include "game/enemies/projectile_arrow.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/core/late_update_order.hpp"

void ArrowMain::onCreate() {
  _arrowMove = GetComponentFromItem<ArrowMove>();
  _arrowAttack = GetComponentFromItem<ArrowAttack>();
  _arrowDetect = GetComponentFromItem<ArrowDetect>();
  ProjectileMain::onCreate();
  // Subscribed for the arrow's whole life, as its attack is (see ProjectileAttack).
  if (_arrowDetect) _arrowDetect->onTargetDetect.subscribe(this, &ArrowMain::OnTargetDetect);
}

void ArrowMain::onDestroy() {
  if (_arrowDetect) _arrowDetect->onTargetDetect.unsubscribe(this, &ArrowMain::OnTargetDetect);
}

void ArrowMain::UpdateTargetPosition(glm::vec3 start, glm::vec3 target, float damage,
                                     float criticalDamage) {
  if (_arrowMove && _projectileConfigSO != nullptr) {
    _arrowMove->UpdatePath(_calculatePath, start, target, _projectileConfigSO->smooth,
                           _projectileConfigSO->height);
  }
  ProjectileMain::UpdateTargetPosition(start, target, damage, criticalDamage);
}

void ArrowMain::OnTargetDetect(BaseUnitComponent::Main* unit) {
  if (unit != nullptr) transform().setParent(&unit->transform(), true);
}

void ArrowMain::Die() {
  // An arc that ended without a touch has no stored unit, so this hurts nobody.
  if (_arrowAttack) _arrowAttack->ApplyDamage();
  startRoutine(RevertLater());
  ProjectileMain::Die();
}

engine::Routine ArrowMain::RevertLater() {
  co_await engine::WaitSeconds{kLieSeconds};
  RevertInPool();
}

int ArrowMove::lateUpdateOrder() const {
  return LateUpdateOrder::movers;
}

void ArrowMove::onCreate() {
  // Set before the base onCreate, which subscribes to onState through this reference; left empty,
  // a spent arrow would keep its path.
  _projectileComponent = _arrowComponent;
  ProjectileArcMove::onCreate();
}

void ArrowMove::lateUpdate() {
  Fly(time().deltaTime());
}

void ArrowAttack::onCreate() {
  _projectileComponent = _arrowComponent;
  ProjectileAttack::onCreate();
}

void ArrowDetect::onCreate() {
  _projectileComponent = _arrowComponent;
}
