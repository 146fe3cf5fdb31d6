// The shipped open world's prices: with the whole chain open, every location's price and every
// site inside a location asks only for resources that something in the harbour or in a location
// opened before it yields (a tree, a rock, an enemy's drop, a shop's production).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "app/game_app.hpp"
#include "engine/core/world.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/level/level_manager.hpp"
#include "game/run_state.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/world/location_data.hpp"
#include "game/world/location_main.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

constexpr float kFrame = 1.0f / 60.0f;
const char* const kOpenedLocations[] = {"Forest", "Quarry", "Swamp", "Coast", "Castle"};

bool within(const engine::Entity& entity, const engine::Entity& root) {
  for (const engine::Entity* at = &entity; at != nullptr; at = at->parent()) {
    if (at == &root) return true;
  }
  return false;
}

class ShippedPricesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    AppSettings settings;
    settings.contentDir = ISLAND_CONTENT_DIR;
    settings.dataDir = root_.path() / "data";
    settings.startWorld = "Island";
    app_ = std::make_unique<GameApp>(settings);
    ASSERT_TRUE(app_->loadContent());
    LevelManager::Data progress;
    progress.isTutorial = true;
    progress.levelNumber = 5;
    SaveDataManagar::Save(LevelManager::_keySaveData, progress);
    Location::Data opened;
    opened.typeState = TypeState::idle;
    opened.enabled = true;
    for (const char* name : kOpenedLocations) SaveDataManagar::Save(name, opened);
    SaveDataManagar::Flush();
    app_->start();
    // The chain rebuilds by replaying each opening in turn.
    for (int i = 0; i < 60 * 30 && chain().size() < 6; ++i) app_->frame(kFrame);
  }
  void TearDown() override {
    app_.reset();
    ResetRunState();
  }

  // The harbour first, then each location in the order they open.
  std::vector<const LocationMain*> chain() const {
    if (app_->world() == nullptr) return {};  // the open world loads on a later frame
    const auto all = app_->world()->findAll<LocationMain>(true);
    const LocationMain* first = nullptr;
    for (const LocationMain* candidate : all) {
      bool isSomeonesNext = false;
      for (const LocationMain* other : all)
        isSomeonesNext |= other->nextLocationMain() == candidate;
      if (!isSomeonesNext) first = candidate;
    }
    std::vector<const LocationMain*> ordered;
    for (const LocationMain* at = first; at != nullptr && ordered.size() <= all.size();
         at = at->nextLocationMain()) {
      ordered.push_back(at);
    }
    return ordered;
  }

  // The place in the chain of the deepest location holding the entity (0: the harbour).
  static std::size_t placeOf(const engine::Entity& entity,
                             const std::vector<const LocationMain*>& locations) {
    std::size_t place = 0;
    for (std::size_t i = 1; i < locations.size(); ++i) {
      if (within(entity, locations[i]->entity())) place = i;
    }
    return place;
  }

  // What each place in the chain yields.
  std::vector<std::set<std::string>> yields(
      const std::vector<const LocationMain*>& locations) const {
    std::vector<std::set<std::string>> found(locations.size());
    for (const auto* unit : app_->world()->findAll<GameResourceComponent::Main>(true)) {
      if (unit->gameResourceConfigSO() == nullptr) continue;
      found[placeOf(unit->entity(), locations)].insert(
          unit->gameResourceConfigSO()->data().resourceName);
    }
    for (const auto* shop : app_->world()->findAll<ResourceAccumulateShopMain>(true)) {
      found[placeOf(shop->entity(), locations)].insert(shop->currencyPrice());
    }
    return found;
  }

  std::unique_ptr<GameApp> app_;

 private:
  TempFolder root_;
  LogCapture log_;
};

TEST_F(ShippedPricesTest, EveryPriceIsPayableFromWhatTheHarbourAndEarlierLocationsYield) {
  const auto locations = chain();
  ASSERT_EQ(locations.size(), 6u) << "the harbour and five locations";
  const auto yielded = yields(locations);
  auto payableBefore = [&](std::size_t place) {
    std::set<std::string> all;
    for (std::size_t i = 0; i < place; ++i) all.insert(yielded[i].begin(), yielded[i].end());
    return all;
  };

  int sites = 0;
  for (const auto* site : app_->world()->findAll<NeedResourceComponent::Main>(true)) {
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
