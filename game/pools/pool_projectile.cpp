#include "game/pools/pool_projectile.hpp"

#include "game/core/event_manager.hpp"
#include "game/pools/keyed_template_pool.hpp"

// A pool makes, parks and hands out its kind of piece, so it knows the pieces of the subsystems
// above it.
#include "game/enemies/projectile_main.hpp"

void PoolProjectile::onEnable() {
  EventManager::OnLoadLevel.subscribe(this, &PoolProjectile::Clear);
}

void PoolProjectile::onDisable() {
  EventManager::OnLoadLevel.unsubscribe(this, &PoolProjectile::Clear);
}

ProjectileMain* PoolProjectile::GetProjectile(TypeProjectile typeProjectile) {
  bool fresh = false;
  ProjectileMain* projectile = pool_steps::take(
      _keyProjectile, _projectileTemplate, typeProjectile,
      [](const ProjectileMain& p) { return p.typeProjectile(); }, world(), fresh);
  if (projectile != nullptr) projectile->entity().setActive(true);
  return projectile;
}

void PoolProjectile::PutProjectile(ProjectileMain* component) {
  if (component == nullptr) return;
  _keyProjectile.giveBack(component, component->typeProjectile(), _textDynamicParent, world());
}

void PoolProjectile::Clear() {
  _keyProjectile.clear();
}
