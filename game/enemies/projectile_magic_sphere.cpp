/*
 * Links the sphere's parts to their main and, on Die, applies the damage before giving the sphere
 * back.
 */
#include "game/enemies/projectile_magic_sphere.hpp"

void MagicSphereMain::onCreate() {
  _magicSphereAttack = GetComponentFromItem<MagicSphereAttack>();
  ProjectileMain::onCreate();
}

void MagicSphereMain::Die() {
  if (_magicSphereAttack) _magicSphereAttack->ApplyDamage();
  RevertInPool();
  ProjectileMain::Die();
}

void MagicSphereMove::onCreate() {
  // The base onCreate copies this into _baseUnitComponent when that is empty, so it is set first.
  _projectileComponent = _magicSphereComponent;
  ProjectileStraightMove::onCreate();
}

void MagicSphereAttack::onCreate() {
  _projectileComponent = _magicSphereComponent;
  ProjectileAttack::onCreate();
}

void MagicSphereDetect::onCreate() {
  _projectileComponent = _magicSphereComponent;
}
