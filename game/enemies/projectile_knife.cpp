/*
 * Links the knife's parts to their main, and on Die strikes the touched unit.
 */
#include "game/enemies/projectile_knife.hpp"

void KnifeMain::onCreate() {
  _knifeAttack = GetComponentFromItem<KnifeAttack>();
  ProjectileMain::onCreate();
}

void KnifeMain::Die() {
  if (_knifeAttack) _knifeAttack->ApplyDamage();
  RevertInPool();
  ProjectileMain::Die();
}

void KnifeMove::onCreate() {
  _projectileComponent = _knifeComponent;
  ProjectileStraightMove::onCreate();
}

void KnifeAttack::onCreate() {
  // ProjectileAttack::onCreate finds the detect component through this reference, so it comes
  // first.
  _projectileComponent = _knifeComponent;
  ProjectileAttack::onCreate();
}

void KnifeDetect::onCreate() {
  _projectileComponent = _knifeComponent;
}
