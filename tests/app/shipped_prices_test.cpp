// The shipped open world's prices: with the whole chain open, every location's price and every
// site inside a location asks only for resources that something in the harbour or in a location
// opened before it yields (a tree, a rock, an enemy's drop, a shop's production).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/economy/game_resource_component.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/world/location_main.hpp"
#include "shipped_chain.hpp"

namespace island {
namespace {

using shipped_chain::ShippedChain;

class ShippedPricesTest : public ShippedChain {
 protected:
  // What each place in the chain yields.
  std::vector<std::set<std::string>> yields(
      const std::vector<const LocationMain*>& locations) const {
    std::vector<std::set<std::string>> found(locations.size());
    for (const auto* unit : world().findAll<GameResourceComponent::Main>(true)) {
      if (unit->gameResourceConfigSO() == nullptr) continue;
      found[placeOf(unit->entity(), locations)].insert(
          unit->gameResourceConfigSO()->data().resourceName);
    }
    for (const auto* shop : world().findAll<ResourceAccumulateShopMain>(true)) {
      found[placeOf(shop->entity(), locations)].insert(shop->currencyPrice());
    }
    return found;
  }
};

TEST_F(ShippedPricesTest, EveryPriceIsPayableFromWhatTheHarbourAndEarlierLocationsYield) {
  const auto locations = chain();
  const auto yielded = yields(locations);
  auto payableBefore = [&](std::size_t place) {
    std::set<std::string> all;
    for (std::size_t i = 0; i < place; ++i) all.insert(yielded[i].begin(), yielded[i].end());
    return all;
  };

  int sites = 0;
  for (const auto* site : world().findAll<NeedResourceComponent::Main>(true)) {
    const NeedResourceConfigSO* config = site->needResourceConfigSO();
    if (config == nullptr) continue;
    const auto* location = dynamic_cast<const LocationMain*>(site);
    std::size_t place = 0;
    if (location != nullptr) {
      for (std::size_t i = 0; i < locations.size(); ++i)
        place = locations[i] == location ? i : place;
    } else {
      // A site inside a location is paid once that location is open.
      place = placeOf(site->entity(), locations) + 1;
    }
    const auto payable = payableBefore(place);
    for (const auto& need : config->needInResources) {
      ASSERT_NE(need.resourceConfigSO, nullptr) << site->entity().name();
      const std::string& resource = need.resourceConfigSO->data().resourceName;
      EXPECT_TRUE(payable.contains(resource)) << site->entity().name() << " asks for " << resource
                                              << ", which nothing before it yields";
    }
    ++sites;
  }
  EXPECT_GE(sites, 7) << "five locations and the two shops' sites";
}

}  // namespace
}  // namespace island
