#pragma once
// Pays for an accumulating shop's upgrade: below the level cap and with the price in the
// inventory, the price goes and `onImprove` tells the shop; otherwise nothing happens.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/units/object_improve.hpp"

class GameResourceManager;
class ResourceAccumulateShopMain;

class ResourceAccumulateShopImprove : public BaseUnitComponent::ObjectImprove {
 public:
  using BaseUnitComponent::ObjectImprove::Improve;
  void Improve() override;

  static constexpr auto fields() {
    using C = ResourceAccumulateShopImprove;
    return std::tuple{
        engine::injected("_gameResourceManager", &C::_gameResourceManager),
        engine::field("_resourceAccumulateShopComponent", &C::_resourceAccumulateShopComponent)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

  GameResourceManager* _gameResourceManager = nullptr;
  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateShopComponent;

 private:
  void OnUpgrade() { Improve(); }
};
