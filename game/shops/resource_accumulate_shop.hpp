#pragma once
// What an accumulating shop makes and hands out: each cycle of `accumulateTime` game seconds adds
// `maxPerMin` to a stock capped at `maxPerMax`, and while the hero stands at the pile (and not in
// the panel zone) the stock goes to him a piece at a time, faster with every piece.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"

class PoolManager;
class GameResourceManager;
class ResourceAccumulateShopMain;
class ResourceAccumulateShopGUI;
class ResourceAccumulateShopVisual;
namespace BaseUnitComponent {
class Main;
}

class ResourceAccumulateShop : public engine::Component {
 public:
  // Hub and instance handlers.
  void OnState(TypeState typeState);
  void UpdateTarget(BaseUnitComponent::Main* unit);
  void OnCollisionUnit(BaseUnitComponent::Main* unit);
  void OnImprove();
  void OnPlayerDied();
  void OnShadow(TypeShop typeShop);

  // Every write of the stock: below capacity it is kept and the tutorial's arrow goes; at or
  // above it the capacity is kept. The record is saved either way.
  void SetResourceCount(std::uint32_t amount);
  std::uint32_t resourceCount() const { return _resourceCount; }
  std::uint32_t maxPerMin() const { return _maxPerMin; }
  std::uint32_t maxPerMax() const { return _maxPerMax; }
  float countTimeAccumulate() const { return _countTimeAccumulate; }
  float increaseCountValue() const { return _increaseCountValue; }
  // Production allowed; false, and forgotten, while disabled or once the shop is dead.
  bool isAccumulate();

  engine::Event<std::uint32_t> onAddResource;     // the stock after a cycle
  engine::Event<std::uint32_t> onRemoveResource;  // the stock after a piece went

  static constexpr auto fields() {
    using C = ResourceAccumulateShop;
    return std::tuple{
        engine::injected("_poolManager", &C::_poolManager),
        engine::injected("_gameResourceManager", &C::_gameResourceManager),
        engine::field("_resourceAccumulateComponent", &C::_resourceAccumulateComponent),
        engine::field("_arrow", &C::_arrow), engine::field("_increaseCount", &C::_increaseCount)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void update() override;

  PoolManager* _poolManager = nullptr;
  GameResourceManager* _gameResourceManager = nullptr;
  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateComponent;
  engine::Ref<engine::Entity> _arrow;
  ResourceAccumulateShopGUI* _resourceAccumulateGUI = nullptr;
  ResourceAccumulateShopVisual* _resourceAccumulateVisual = nullptr;
  engine::Ref<BaseUnitComponent::Main> _targetUnit;     // the hero in the panel zone
  engine::Ref<BaseUnitComponent::Main> _collisionUnit;  // the hero at the pile
  TypeDebris _typeDebris = TypeDebris::coin;
  std::uint32_t _maxPerMin = 0;
  std::uint32_t _improvePerMin = 0;
  std::uint32_t _resourceCount = 0;
  std::uint32_t _maxPerMax = 0;
  std::uint32_t _improvePerMax = 0;
  float _countTimeAccumulate = 0.0f;  // seconds into the cycle
  float _countTimeGive = 0.0f;        // seconds, at the current pace
  float _accumulateTime = 0.0f;
  float _intervalGiveResource = 0.0f;
  float _increaseCount = 1.0f;  // the base pace
  float _increaseCountValue = 0.0f;
  bool _isAccumulate = false;

 private:
  void Accumulate();
  void GiveResource();
  void ShowNumbers();
  void Subscribe(bool on);
};
