/*
 * Turns trigger contacts, revivals and the hero's death into one event, onDetectTarget, carrying a
 * unit or null. A search goes from CheckTarget(), which collects colliders on the player's layer,
 * to AddTarget(), which tests the line of sight. The zone stores no target itself: listeners such
 * as EnemyMove keep the last answer they were given.
 */
#include "game/enemies/enemy_zone_detect.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/enemy_main.hpp"

// The zone answers only the hero's own detection volume.
#include "game/player/player_detect.hpp"

void EnemyZoneDetect::onCreate() {
  // A collider assigned through the field wins; the entity's own is only the fallback.
  if (!_sphereCollider) _sphereCollider = entity().getComponent<engine::SphereCollider>();
}

void EnemyZoneDetect::onStart() {
  const EnemyConfigSO* config =
      _enemyComponent != nullptr ? _enemyComponent->enemyConfigSO() : nullptr;
  if (config == nullptr) return;
  _radiusCheckTarget = config->radiusCheckTarget;
  if (_sphereCollider) _sphereCollider->setRadius(_radiusCheckTarget);
}

void EnemyZoneDetect::onEnable() {
  if (_enemyComponent != nullptr) {
    subscribedMain_ = _enemyComponent;
    subscribedMain_->onState.subscribe(this, &EnemyZoneDetect::OnState);
  }
  EventManager::OnPlayerDied.subscribe(this, &EnemyZoneDetect::RemoveTarget);
}

void EnemyZoneDetect::onDisable() {
  if (subscribedMain_ != nullptr) {
    subscribedMain_->onState.unsubscribe(this, &EnemyZoneDetect::OnState);
    subscribedMain_ = nullptr;
  }
  EventManager::OnPlayerDied.unsubscribe(this, &EnemyZoneDetect::RemoveTarget);
}

bool EnemyZoneDetect::isDetect() {
  _isDetect =
      enabled() && _enemyComponent != nullptr && _enemyComponent->typeState() != TypeState::die;
  return _isDetect;
}

bool EnemyZoneDetect::IsHero(const engine::Collider& other) {
  return other.entity().getComponent<PlayerDetect>() != nullptr;
}

void EnemyZoneDetect::onTriggerEnter(engine::Collider& other) {
  // A dead or disabled enemy lets the entry pass unanswered; the search at revival makes up for
  // one missed while dead.
  if (IsHero(other) && isDetect()) CheckTarget();
}

void EnemyZoneDetect::onTriggerExit(engine::Collider& other) {
  if (IsHero(other) && isDetect()) onDetectTarget.raise(nullptr);
}

// Twice the zone's radius, as authored: the hero is still found just outside the trigger.
void EnemyZoneDetect::CheckTarget() {
  // With a radius of 6 the search reaches 12 units.
  world().system<engine::PhysicsWorld>().overlapSphere(
      transform().position(), 2.0f * _radiusCheckTarget, static_cast<std::uint32_t>(Layers::Player),
      colliders_);
  if (colliders_.empty()) {
    onDetectTarget.raise(nullptr);
    return;
  }
  for (engine::Collider* collider : colliders_) {
    // Each detected unit in sight raises its own event, so with several hits a listener that keeps
    // one target ends up with the last.
    if (auto* detect = collider->entity().getComponent<BaseUnitComponent::Detection>()) {
      AddTarget(*detect);
    }
  }
}

void EnemyZoneDetect::AddTarget(BaseUnitComponent::Detection& detect) {
  BaseUnitComponent::Main* unit = detect.baseUnitComponent();
  if (unit == nullptr || unit->mainTransform() == nullptr || _enemyComponent == nullptr ||
      _enemyComponent->mainTransform() == nullptr) {
    return;
  }
  const glm::vec3 from = _enemyComponent->mainTransform()->position();
  const glm::vec3 toward = unit->mainTransform()->position() - from;
  // A barrier in the way raises nothing, not even null, so listeners keep the target they had.
  // kSightDistance limits this ray alone; a hero farther off is not refused for his distance.
  if (world().system<engine::PhysicsWorld>().raycast(from, toward, kSightDistance,
                                                     static_cast<std::uint32_t>(Layers::Barrier))) {
    return;
  }
  onDetectTarget.raise(unit);
}

void EnemyZoneDetect::RemoveTarget() {
  onDetectTarget.raise(nullptr);
}

void EnemyZoneDetect::OnState(TypeState typeState) {
  // A hero who stayed inside the zone while the enemy was dead causes no new entry, so without
  // this search the revived enemy would not notice him.
  if (typeState == TypeState::revival) CheckTarget();
}
