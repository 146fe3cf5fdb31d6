/*
 * Passes the shooter's damage to the attack component and hands the finished projectile to the
 * pool.
 */
#include "game/enemies/projectile_main.hpp"

#include "game/enemies/projectile_attack.hpp"
#include "game/pools/pool_manager.hpp"

void ProjectileMain::onCreate() {
  setBaseUnitConfigSO(_projectileConfigSO);
  _projectileAttack = GetComponentFromItem<ProjectileAttack>();
  BaseUnitComponent::Main::onCreate();
}

// Start and target go unused here; arc kinds override this to build their path, then call it for
// the damage.
void ProjectileMain::UpdateTargetPosition(glm::vec3, glm::vec3, float damage,
                                          float criticalDamage) {
  if (_projectileAttack) _projectileAttack->ChangeDamage(damage, criticalDamage);
}

void ProjectileMain::RevertInPool() {
  if (_poolManager != nullptr && _poolManager->poolPorjectile() != nullptr) {
    _poolManager->poolPorjectile()->PutProjectile(this);
  }
}
