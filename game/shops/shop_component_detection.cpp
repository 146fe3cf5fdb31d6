/*
 * Turns the hero's contact with the shop's trigger into timed payments and a broadcast of who is
 * there. Entering, leaving and dying set _isDetect and raise onDetectTarget, while update asks for
 * a portion whenever PaymentStepDue says one is due. ObjectGUI listens to the same event to time
 * its panel.
 */
#include "game/shops/shop_component_detection.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/payment_pace.hpp"
#include "game/shops/shop_component_main.hpp"

// A shop's site pays while the hero's own detection volume is inside.
#include "game/player/player_detect.hpp"

namespace ShopComponent {

namespace {

// Null for a collider whose entity has no PlayerDetect, which is how both trigger handlers ignore
// everything but the hero.
PlayerDetect* heroIn(const engine::Collider& other) {
  return other.entity().getComponent<PlayerDetect>();
}

}  // namespace

BaseUnitComponent::Main* Detection::baseUnitComponent() const {
  return _shopComponent;
}

void Detection::onCreate() {
  _buildComponent = _shopComponent;
  BuildComponent::Detection::onCreate();
  if (_shopComponent) {
    _needResource = _shopComponent->GetComponentFromItem<NeedResourceComponent::NeedResource>();
  }
  // The enter and exit handlers depend on trigger contacts, so the collider is switched over
  // whatever its own setting.
  if (auto* collider = entity().getComponent<engine::Collider>()) collider->setTrigger(true);
}

void Detection::onEnable() {
  EventManager::OnPlayerDied.subscribe(this, &Detection::OnPlayerDied);
}

void Detection::onDisable() {
  EventManager::OnPlayerDied.unsubscribe(this, &Detection::OnPlayerDied);
}

void Detection::onStart() {
  if (_shopComponent && _shopComponent->shopConfigSO() != nullptr) {
    _intervalCount = _shopComponent->shopConfigSO()->intervalTakeResource;
  }
  _increaseCountValue = _increaseCount;
}

void Detection::update() {
  if (!isDetect()) return;
  // At most one portion is taken a frame, however long the frame was.
  if (PaymentStepDue(_countTime, _intervalCount, _increaseCountValue, time().deltaTime())) {
    // The site ignores the call once the shop stands, so the loop runs on harmlessly.
    if (_needResource) _needResource->RemoveResource();
  }
}

void Detection::onTriggerEnter(engine::Collider& other) {
  PlayerDetect* hero = heroIn(other);
  if (hero == nullptr) return;
  _isDetect = true;
  onDetectTarget.raise(hero->baseUnitComponent());
}

void Detection::onTriggerExit(engine::Collider& other) {
  if (heroIn(other) == nullptr) return;
  _isDetect = false;
  onDetectTarget.raise(nullptr);
  // The next visit starts again at the base pace.
  _increaseCountValue = _increaseCount;
}

// Payment stops without waiting for a trigger exit. If an exit follows, listeners receive null a
// second time.
void Detection::OnPlayerDied() {
  _isDetect = false;
  onDetectTarget.raise(nullptr);
}

}  // namespace ShopComponent
