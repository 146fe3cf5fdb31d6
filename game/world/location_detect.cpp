/*
 * Takes resources for a location while the hero stands in its trigger. Entering sets _isDetect,
 * update then asks for a payment step each frame, and leaving or the hero's death clears the flag.
 * While _isActive is false, entering calls ResourceClose instead and no payment starts from it.
 */
#include "game/world/location_detect.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/payment_pace.hpp"
#include "game/world/location_main.hpp"

// The site pays while the hero's own detection volume is inside.
#include "game/player/player_detect.hpp"

namespace {

// Looks for PlayerDetect on the collider's own entity, so other colliders that touch the site are
// ignored.
bool isHero(const engine::Collider& other) {
  return other.entity().getComponent<PlayerDetect>() != nullptr;
}

}  // namespace

void LocationDetect::onCreate() {
  _needResourceComponent = _locationComponent.get();
  if (_locationComponent) {
    _needResource = _locationComponent->GetComponentFromItem<NeedResourceComponent::NeedResource>();
  }
  _mainCollider = entity().getComponent<engine::Collider>();
  // The enter and exit handlers below depend on the collider being a trigger.
  if (_mainCollider) _mainCollider->setTrigger(true);
}

void LocationDetect::onEnable() {
  EventManager::OnPlayerDied.subscribe(this, &LocationDetect::OnPlayerDied);
}

void LocationDetect::onDisable() {
  EventManager::OnPlayerDied.unsubscribe(this, &LocationDetect::OnPlayerDied);
}

void LocationDetect::onStart() {
  // The configuration supplies the payment interval; without one, neither value below is set here.
  if (!_locationComponent || _locationComponent->locationConfigSO() == nullptr) return;
  _intervalCount = _locationComponent->locationConfigSO()->intervalTakeResource;
  _increaseCountValue = _increaseCount;
}

void LocationDetect::update() {
  _isDetect = isDetect();
  if (_isDetect) TakeResource();
}

void LocationDetect::TakeResource() {
  // However long the frame was, at most one RemoveResource call is made in it.
  if (PaymentStepDue(_countTime, _intervalCount, _increaseCountValue, time().deltaTime())) {
    if (_needResource) _needResource->RemoveResource();
  }
}

void LocationDetect::onTriggerEnter(engine::Collider& other) {
  if (!isHero(other)) return;
  if (_isActive) {
    _isDetect = true;
  } else if (_needResource) {
    _needResource->ResourceClose();
  }
}

void LocationDetect::onTriggerExit(engine::Collider& other) {
  if (!_isActive || !isHero(other)) return;
  _isDetect = false;
  // Puts the pace back to its starting value, so the next visit does not carry on from the pace
  // reached in this one.
  _increaseCountValue = _increaseCount;
}

void LocationDetect::OnPlayerDied() {
  // Stops the payment at once, without waiting for the hero's collider to leave the trigger.
  if (_isActive) _isDetect = false;
}
