/*
 * Flies a bomb along its arc and turns its end into a blast. Die starts the Explosion routine,
 * which hides the model, plays the effect, has BombAttack hurt the hero, and returns the bomb to
 * the pool after the effect's duration. BombAttack searches a sphere at that moment instead of
 * using the unit BombDetect reported.
 */
#include "game/enemies/projectile_bomb.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/layers.hpp"
#include "game/units/health.hpp"

// The blast hurts the hero through his own detection volume.
#include "game/player/player_detect.hpp"

void BombMain::onCreate() {
  _bombMove = GetComponentFromItem<BombMove>();
  _bombAttack = GetComponentFromItem<BombAttack>();
  ProjectileMain::onCreate();
}

void BombMain::onEnable() {
  ProjectileMain::onEnable();
  // Explosion hid the model, so a bomb reused from the pool must show it again.
  if (_visualObject) _visualObject->setActive(true);
}

void BombMain::UpdateTargetPosition(glm::vec3 start, glm::vec3 target, float damage,
                                    float criticalDamage) {
  if (_bombMove && _projectileConfigSO != nullptr) {
    _bombMove->UpdatePath(_calculatePath, start, target, _projectileConfigSO->smooth,
                          _projectileConfigSO->height);
  }
  ProjectileMain::UpdateTargetPosition(start, target, damage, criticalDamage);
}

void BombMain::Die() {
  startRoutine(Explosion());
  ProjectileMain::Die();
}

engine::Routine BombMain::Explosion() {
  co_await engine::EndOfFrame{};
  EventManager::OnExplosionBomb.raise();
  if (_visualObject) _visualObject->setActive(false);
  if (_explosionEffect) _explosionEffect->play();
  if (_bombAttack) _bombAttack->ApplyDamage();
  // Without an effect the wait is zero seconds, and the bomb still goes back.
  co_await engine::WaitSeconds{_explosionEffect ? _explosionEffect->duration() : 0.0f};
  RevertInPool();
}

void BombMove::onCreate() {
  _projectileComponent = _bombComponent;
  ProjectileArcMove::onCreate();
}

void BombMove::update() {
  Fly(time().deltaTime());
}

void BombAttack::onCreate() {
  _projectileComponent = _bombComponent;
  ProjectileAttack::onCreate();
}

void BombAttack::onStart() {
  // Without a record the radius keeps its initial 0.
  if (_bombComponent && _bombComponent->projectileConfigSO() != nullptr) {
    _radius = _bombComponent->projectileConfigSO()->radius;
  }
}

void BombAttack::ApplyDamage() {
  // Only the sphere decides who is hurt, not what the bomb touched.
  _targetUnit = nullptr;
  world().system<engine::PhysicsWorld>().overlapSphere(transform().position(), _radius,
                                                       Layers::Player, colliders_);
  for (engine::Collider* collider : colliders_) {
    const auto* hero = collider->entity().getComponent<PlayerDetect>();
    if (hero == nullptr) continue;
    if (BaseUnitComponent::Main* unit = hero->baseUnitComponent()) {
      if (auto* health = unit->GetComponentFromItem<BaseUnitComponent::Health>()) {
        health->TakeDamage(damage(), 0.0f);
      }
    }
    // Stops at the first PlayerDetect found, so a hero with several colliders in the sphere takes
    // one blow, and a hero without health ends the search too.
    return;
  }
}

void BombDetect::onCreate() {
  _projectileComponent = _bombComponent;
}
