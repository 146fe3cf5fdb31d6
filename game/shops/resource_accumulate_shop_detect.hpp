/*
 * Ties the inherited detection to one accumulating shop: the serialized reference is turned into
 * the base's shop pointer at creation, and the rest of the behaviour stays the base's.
 */
#pragma once
// The panel zone in front of an accumulating shop, which also takes the build site's payment.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/shops/shop_component_detection.hpp"

class ResourceAccumulateShopDetect : public ShopComponent::Detection {
 public:
  static constexpr auto fields() {
    using C = ResourceAccumulateShopDetect;
    return std::tuple_cat(ShopComponent::Detection::fields(),
                          std::tuple{engine::field("_resourceAccumulateShopComponent",
                                                   &C::_resourceAccumulateShopComponent)});
  }

 protected:
  void onCreate() override {
    // Set before the base's creation step, so that step already finds the shop pointer filled.
    _shopComponent = _resourceAccumulateShopComponent.get();
    ShopComponent::Detection::onCreate();
  }

  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateShopComponent;
};
