/*
 * Carries an upgrade request from the shop's GUI to the payment and on to the shop. The GUI's
 * event leads to `Improve()`, which checks the level cap and the inventory, takes the price and
 * raises `onImprove`; the shop's main component answers by raising level and price.
 */
#include "game/shops/resource_accumulate_shop_improve.hpp"

#include "game/economy/game_resource_manager.hpp"
#include "game/shops/resource_accumulate_shop_gui.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"

void ResourceAccumulateShopImprove::onEnable() {
  if (!_resourceAccumulateShopComponent) return;
  if (auto* gui =
          _resourceAccumulateShopComponent->GetComponentFromItem<ResourceAccumulateShopGUI>()) {
    gui->onUpgrade.subscribe(this, &ResourceAccumulateShopImprove::OnUpgrade);
  }
}

void ResourceAccumulateShopImprove::onDisable() {
  if (!_resourceAccumulateShopComponent) return;
  if (auto* gui =
          _resourceAccumulateShopComponent->GetComponentFromItem<ResourceAccumulateShopGUI>()) {
    gui->onUpgrade.unsubscribe(this, &ResourceAccumulateShopImprove::OnUpgrade);
  }
}

void ResourceAccumulateShopImprove::Improve() {
  if (!_resourceAccumulateShopComponent || _gameResourceManager == nullptr) return;
  ResourceAccumulateShopMain::Data& data = _resourceAccumulateShopComponent->data();
  if (data.level >= data.maxLevel) return;
  if (!_gameResourceManager->checkMoreResource(_resourceAccumulateShopComponent->currencyPrice(),
                                               data.price)) {
    return;
  }
  // The price must go before `onImprove`, because `data` is a reference and the handler raises
  // `data.price`: at price 10 with a step of 5, the reverse order would take 15.
  _gameResourceManager->RemoveResource(data.accumulateResourceData, data.price, false);
  onImprove.raise();
}
