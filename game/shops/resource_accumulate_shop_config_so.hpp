#pragma once
// An accumulating shop's numbers, and at once the price of its build site: the resource it makes
// and sells its upgrades for, the level cap and prices, the cycle, and the production and capacity
// with their steps per upgrade. `intervalTakeResource` also paces the pieces handed to the hero.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/shops/shop_config_so.hpp"

class ResourceAccumulateShopConfigSO : public ShopConfigSO {
 public:
  std::uint32_t maxLevel = 1;
  const GameResourceConfigSO* currencyPrice = nullptr;
  int startPrice = 1;
  int improvePrice = 1;
  float accumulateTime = 1.0f;  // seconds a cycle
  std::uint32_t maxPerMin = 1;
  std::uint32_t improvePerMin = 1;
  std::uint32_t maxPerMax = 1;
  std::uint32_t improvePerMax = 1;

  static constexpr auto fields() {
    using C = ResourceAccumulateShopConfigSO;
    return std::tuple_cat(NeedResourceConfigSO::fields(),
                          std::tuple{engine::field("maxLevel", &C::maxLevel),
                                     engine::field("currencyPrice", &C::currencyPrice),
                                     engine::field("startPrice", &C::startPrice),
                                     engine::field("improvePrice", &C::improvePrice),
                                     engine::field("accumulateTime", &C::accumulateTime),
                                     engine::field("maxPerMin", &C::maxPerMin),
                                     engine::field("improvePerMin", &C::improvePerMin),
                                     engine::field("maxPerMax", &C::maxPerMax),
                                     engine::field("improvePerMax", &C::improvePerMax)});
  }
};
