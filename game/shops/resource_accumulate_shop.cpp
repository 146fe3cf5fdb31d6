/*
 * Runs a shop that makes a resource over time and hands it to the hero piece by piece. Each frame
 * update() may call Accumulate(), which adds a batch when its timer fills, and GiveResource(),
 * which takes one piece off while the hero is at the pile. Both change the stock through
 * SetResourceCount(), which caps it, copies it into the main's data and saves. The event handlers
 * mainly set the flag and the units that these two read, or raise the limits. onStart() first
 * copies the working numbers from the configuration and the data.
 */
#include "game/shops/resource_accumulate_shop.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/shops/resource_accumulate_collision.hpp"
#include "game/shops/resource_accumulate_shop_detect.hpp"
#include "game/shops/resource_accumulate_shop_gui.hpp"
#include "game/shops/resource_accumulate_shop_improve.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/shops/resource_accumulate_shop_visual.hpp"

// Handed-over pieces fly to where the hero stands.
#include "game/player/player_move.hpp"

void ResourceAccumulateShop::onCreate() {
  if (!_resourceAccumulateComponent) return;
  // Either lookup may find nothing, so later uses of the panel and the visual test for null.
  _resourceAccumulateGUI =
      _resourceAccumulateComponent->GetComponentFromItem<ResourceAccumulateShopGUI>();
  _resourceAccumulateVisual =
      _resourceAccumulateComponent->GetComponentFromItem<ResourceAccumulateShopVisual>();
}

// Both branches must list the same pairs: a handler added to one and not the other would stay
// subscribed after disabling. The three optional roles are looked up again on each call.
void ResourceAccumulateShop::Subscribe(bool on) {
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main == nullptr) return;
  auto* detect = main->GetComponentFromItem<ResourceAccumulateShopDetect>();
  auto* collision = main->GetComponentFromItem<ResourceAccumulateCollision>();
  auto* improve = main->GetComponentFromItem<ResourceAccumulateShopImprove>();
  using C = ResourceAccumulateShop;
  if (on) {
    main->onState.subscribe(this, &C::OnState);
    if (detect) detect->onDetectTarget.subscribe(this, &C::UpdateTarget);
    if (collision) collision->onCollisionUnit.subscribe(this, &C::OnCollisionUnit);
    if (improve) improve->onImprove.subscribe(this, &C::OnImprove);
    EventManager::OnPlayerDied.subscribe(this, &C::OnPlayerDied);
    EventManager::OnShadow.subscribe(this, &C::OnShadow);
  } else {
    main->onState.unsubscribe(this, &C::OnState);
    if (detect) detect->onDetectTarget.unsubscribe(this, &C::UpdateTarget);
    if (collision) collision->onCollisionUnit.unsubscribe(this, &C::OnCollisionUnit);
    if (improve) improve->onImprove.unsubscribe(this, &C::OnImprove);
    EventManager::OnPlayerDied.unsubscribe(this, &C::OnPlayerDied);
    EventManager::OnShadow.unsubscribe(this, &C::OnShadow);
  }
}

void ResourceAccumulateShop::onEnable() {
  Subscribe(true);
}

void ResourceAccumulateShop::onDisable() {
  Subscribe(false);
}

void ResourceAccumulateShop::ShowNumbers() {
  if (_resourceAccumulateGUI == nullptr) return;
  // The second number previews the next upgrade: at 10 with a step of 5 the panel gets 10 and 15.
  _resourceAccumulateGUI->UpdatePerMin(_maxPerMin, _maxPerMin + _improvePerMin);
  _resourceAccumulateGUI->UpdateCapacity(_maxPerMax, _maxPerMax + _improvePerMax);
}

void ResourceAccumulateShop::onStart() {
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main == nullptr) return;
  if (const ResourceAccumulateShopConfigSO* config = main->resourceAccumulateConfigSO()) {
    _accumulateTime = config->accumulateTime;
    _intervalGiveResource = config->intervalTakeResource;
    if (config->currencyPrice != nullptr) _typeDebris = config->currencyPrice->typeDebris();
  }
  const ResourceAccumulateShopMain::Data& data = main->data();
  _maxPerMin = data.maxPerMin;
  _improvePerMin = data.improvePerMin;
  _maxPerMax = data.maxPerMax;
  _improvePerMax = data.improvePerMax;
  ShowNumbers();
  _increaseCountValue = _increaseCount;
  // Before its tutorial a shop stands full and makes nothing.
  if (!main->TutorialDone()) SetResourceCount(data.maxPerMax);
  if (_arrow) _arrow->setActive(false);
}

// More than a getter: a disabled or dead shop also loses the flag, and production stays off until
// OnState() or UpdateTarget() sets it again.
bool ResourceAccumulateShop::isAccumulate() {
  if (!enabled() || !_resourceAccumulateComponent ||
      _resourceAccumulateComponent->typeState() == TypeState::die) {
    _isAccumulate = false;
  }
  return _isAccumulate;
}

void ResourceAccumulateShop::update() {
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main == nullptr) return;
  if (main->TutorialDone() && isAccumulate()) Accumulate();
  // Giving depends neither on the tutorial nor on the production flag, so the full stock set in
  // onStart() can already be collected.
  if (main->data().isActive) GiveResource();
}

void ResourceAccumulateShop::Accumulate() {
  _countTimeAccumulate += time().deltaTime();
  if (_resourceAccumulateGUI != nullptr) {
    _resourceAccumulateGUI->UpdateCooldownBar(_countTimeAccumulate, _accumulateTime);
  }
  if (_countTimeAccumulate < _accumulateTime) return;
  // The batch may overshoot, and the cap trims it: 18 plus 5 with a capacity of 20 stores 20. The
  // event below therefore carries the stored count, not the sum.
  SetResourceCount(_resourceCount + _maxPerMin);
  onAddResource.raise(_resourceCount);
  _countTimeAccumulate = 0.0f;
}

void ResourceAccumulateShop::GiveResource() {
  // A unit in the detection zone blocks the handover even while the hero is at the pile. The zero
  // test also keeps the unsigned subtraction below from wrapping.
  if (!_collisionUnit || _targetUnit || _resourceCount == 0) return;
  _countTimeGive += time().deltaTime() * _increaseCountValue;
  if (_countTimeGive <= _intervalGiveResource) return;
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  const ResourceAccumulateShopConfigSO* config = main->resourceAccumulateConfigSO();
  // The resource is credited at once; the flying piece is only for show, so a missing pool or
  // piece costs the hero nothing.
  if (_gameResourceManager != nullptr && config != nullptr && config->currencyPrice != nullptr) {
    _gameResourceManager->AddResource(config->currencyPrice->data(), 1);
  }
  SetResourceCount(_resourceCount - 1);
  onRemoveResource.raise(_resourceCount);
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  if (pool != nullptr) {
    if (DebrisMain* piece =
            pool->GetDebris(_typeDebris, glm::vec3(0.0f), PlayerMove::Position, true)) {
      engine::Transform* from = _resourceAccumulateVisual != nullptr
                                    ? _resourceAccumulateVisual->resourceParent()
                                    : nullptr;
      // The piece starts at the visual's pile, or at this entity when there is no such transform.
      piece->transform().setPosition(from != nullptr ? from->position() : transform().position());
    }
  }
  _countTimeGive = 0.0f;
  // Each piece speeds up the next by an eightieth: a pace of 1 becomes 1.0125, then about 1.025.
  // UpdateTarget() sets it back to the starting pace.
  _increaseCountValue += _increaseCountValue / 80.0f;
}

// The cap is read from the main's data, not from _maxPerMax, so an upgrade has to write both.
// Without a main the capacity is 0 and the stock becomes 0. The arrow is hidden only when the new
// count is below capacity; a full shop leaves it as it was.
void ResourceAccumulateShop::SetResourceCount(std::uint32_t amount) {
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  const std::uint32_t capacity = main != nullptr ? main->data().maxPerMax : 0;
  if (amount < capacity) {
    _resourceCount = amount;
    if (_arrow) _arrow->setActive(false);
  } else {
    _resourceCount = capacity;
  }
  if (main == nullptr) return;
  main->data().resourceCount = _resourceCount;
  main->SaveData();
}

// Only ever switches production on, and only for an active idle shop that has its tradesman;
// isAccumulate() does the switching off.
void ResourceAccumulateShop::OnState(TypeState typeState) {
  if (typeState != TypeState::idle) return;
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main != nullptr && main->data().isTradesman && main->isActive()) _isAccumulate = true;
}

void ResourceAccumulateShop::UpdateTarget(BaseUnitComponent::Main* unit) {
  // Stored before the checks below, so even a shop that is not ready blocks its pile and resets
  // the handover pace.
  _targetUnit = unit;
  _increaseCountValue = _increaseCount;
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main == nullptr || main->typeState() != TypeState::idle || !main->data().isTradesman ||
      !main->isActive()) {
    return;
  }
  if (_resourceAccumulateGUI != nullptr) {
    const ResourceAccumulateShopMain::Data& data = main->data();
    const engine::Sprite* icon = data.accumulateResourceData.icon;
    _resourceAccumulateGUI->UpdateLevel(data.level);
    _resourceAccumulateGUI->UpdatePrice(data.level, icon, data.price);
    _resourceAccumulateGUI->UpdateIconReource(icon);
  }
  ShowNumbers();
  _isAccumulate = true;
}

void ResourceAccumulateShop::OnCollisionUnit(BaseUnitComponent::Main* unit) {
  _collisionUnit = unit;
}

void ResourceAccumulateShop::OnPlayerDied() {
  // Lifts the block in GiveResource() without waiting for the detection to report a change.
  _targetUnit = nullptr;
}

// The shop type is ignored, so the arrow shows for whichever one is raised, until a count below
// capacity hides it.
void ResourceAccumulateShop::OnShadow(TypeShop) {
  if (_arrow) _arrow->setActive(true);
}

// Each limit goes into the working field and the saved data: Accumulate() reads the field for its
// batch, while SetResourceCount() reads the data for its cap. The steps stay the same, so a batch
// of 10 with a step of 5 becomes 15, then 20. One save at the end covers both.
void ResourceAccumulateShop::OnImprove() {
  ResourceAccumulateShopMain* main = _resourceAccumulateComponent.get();
  if (main == nullptr) return;
  ResourceAccumulateShopMain::Data& data = main->data();
  _maxPerMin += _improvePerMin;
  data.maxPerMin = _maxPerMin;
  if (_resourceAccumulateGUI != nullptr) {
    _resourceAccumulateGUI->UpdatePerMin(_maxPerMin, _maxPerMin + _improvePerMin);
  }
  _maxPerMax += _improvePerMax;
  data.maxPerMax = _maxPerMax;
  if (_resourceAccumulateGUI != nullptr) {
    _resourceAccumulateGUI->UpdateCapacity(_maxPerMax, _maxPerMax + _improvePerMax);
  }
  main->SaveData();
}
