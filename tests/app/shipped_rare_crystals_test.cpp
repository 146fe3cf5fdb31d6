// The rare crystals placed in the shipped chain: each belongs to the location it stands in,
// the hero picks one up by walking into it, it counts for its colour and its location, and after
// a relaunch it stays taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/player/player_main.hpp"
#include "game/world/location_main.hpp"
#include "shipped_chain.hpp"

namespace island {
namespace {

using shipped_chain::ShippedChain;

struct Placed {
  const char* location;
  std::vector<TypeRareCrystal> colours;
};
const Placed kPlaced[] = {
    {"Forest", {TypeRareCrystal::blue}},
    {"Swamp", {TypeRareCrystal::yellow, TypeRareCrystal::orange}},
};

class ShippedRareCrystalsTest : public ShippedChain {
 protected:
  const LocationMain* location(const std::string& name) const {
    for (const LocationMain* at : chain()) {
      if (at->locationName() == name) return at;
    }
    return nullptr;
  }
  // The crystals standing in the location's subtree, in creation order.
  std::vector<RareCrystalMain*> crystalsIn(const LocationMain& at) const {
    std::vector<RareCrystalMain*> found;
    for (RareCrystalMain* crystal : world().findAll<RareCrystalMain>(true)) {
      if (shipped_chain::within(crystal->entity(), at.entity())) found.push_back(crystal);
    }
    return found;
  }
  GameResourceManager& purse() const { return *world().findFirst<GameResourceManager>(true); }
  void walkHeroTo(const glm::vec3& point) {
    world().findFirst<PlayerMain>(true)->transform().setPosition(point);
  }
};

TEST_F(ShippedRareCrystalsTest, EachLocationHoldsItsColoursAndATakenOneStaysTaken) {
  for (const Placed& placed : kPlaced) {
    const LocationMain* at = location(placed.location);
    ASSERT_NE(at, nullptr) << placed.location;
    const auto crystals = crystalsIn(*at);
    ASSERT_EQ(crystals.size(), placed.colours.size()) << placed.location;
    for (std::size_t i = 0; i < crystals.size(); ++i) {
      ASSERT_NE(crystals[i]->rareCrystalConfigSO(), nullptr);
      EXPECT_EQ(crystals[i]->rareCrystalConfigSO()->typeofRareCrystal, placed.colours[i])
          << placed.location << " crystal " << i;
      EXPECT_TRUE(crystals[i]->entity().activeInHierarchy()) << "shown once the location opened";
    }
  }

  // The Forest's blue crystal, picked up.
  RareCrystalMain* blue = crystalsIn(*location("Forest")).front();
  const glm::vec3 spot = blue->transform().position();
  const int before = purse().rareCristalCount(TypeRareCrystal::blue);
  walkHeroTo(spot);
  seconds(0.5f);
  EXPECT_EQ(purse().rareCristalCount(TypeRareCrystal::blue), before + 1);
  EXPECT_EQ(SaveDataManagar::Load<Location::Data>("Forest").indexRareCrystals, std::vector<int>{0});

  // A relaunch: the Forest hides it, and the hero standing there takes nothing.
  SaveDataManagar::Flush();
  launch(/*writeProgress=*/false);
  seconds(1.0f);
  RareCrystalMain* again = crystalsIn(*location("Forest")).front();
  EXPECT_FALSE(again->entity().child(0)->activeSelf()) << "its model stays hidden";
  const int kept = purse().rareCristalCount(TypeRareCrystal::blue);
  EXPECT_EQ(kept, before + 1) << "the tally survives the relaunch";
  walkHeroTo(again->transform().position());
  seconds(0.5f);
  EXPECT_EQ(purse().rareCristalCount(TypeRareCrystal::blue), kept);
}

}  // namespace
}  // namespace island
