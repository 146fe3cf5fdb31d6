// A location's opening, in the order the game relies on: the full site counts the location and
// flies the camera there; the camera's arrival plays the opening, whose objects appear one by one;
// its end copies the next location in, drops what barriers it may, sends the camera on or back,
// saves the location once and reports the quest. A relaunch rebuilds it without flights or saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/need_resource.hpp"
#include "location_world.hpp"

namespace {

using location_test_support::LocationWorldTest;
using Lines = std::vector<std::string>;

const char* kSavedBFresh =
    R"(saved B {"typeState":6,"enabled":false,"indexRareCrystals":[],"indexPortals":[]})";
const char* kSavedAOpen =
    R"(saved A {"typeState":0,"enabled":true,"indexRareCrystals":[],"indexPortals":[]})";

class LocationOpeningTest : public LocationWorldTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Pays A's site in full and plays A's opening to its end.
  void open() {
    a->ChangeState(TypeState::idle);
    EventManager::OnEndCameraMoveOnLocation.raise();
    relayOf(a)->SpawnObject();
    seconds(0.5f);
    relayOf(a)->EndAnimation();
  }
  bool boxShown(LocationMain* location) {
    auto* site = location->GetComponentFromItem<NeedResourceComponent::NeedResource>();
    return site->boxMains()[0]->entity().activeInHierarchy();
  }
};

TEST_P(LocationOpeningTest, AFullSiteOpensTheLocationStepByStepAndSavesItOnce) {
  const bool shownByFlight = GetParam();
  author(shownByFlight);
  ASSERT_TRUE(start());
  EXPECT_EQ(journal.take(), (Lines{R"(saved A {"typeState":6,"enabled":false,)"
                                   R"("indexRareCrystals":[],"indexPortals":[]})"}));
  EXPECT_FALSE(active("A/Opening"));
  EXPECT_FALSE(active("A/Spawn/S0"));

  a->ChangeState(TypeState::idle);  // the site is full
  EXPECT_EQ(journal.take(), (Lines{"OnChangeLevel 1", "OnLocationEngening (0,13,11) there"}));
  EXPECT_EQ(levels->data().levelNumber, 1);
  EXPECT_FALSE(active("A/Detect"));
  EXPECT_FALSE(active("A/Opening"));

  EventManager::OnEndCameraMoveOnLocation.raise();  // the camera has arrived
  EXPECT_TRUE(active("A/Opening"));
  relayOf(a)->SpawnObject();
  // One object at the end of the frame, then one every 0.1 s.
  const struct {
    float after;
    std::vector<bool> shown;
  } spawning[] = {{0.0f, {false, false, false}},
                  {0.05f, {true, false, false}},
                  {0.1f, {true, false, false}},
                  {0.15f, {true, true, false}},
                  {0.3f, {true, true, true}}};
  float elapsed = 0.0f;
  for (const auto& s : spawning) {
    while (elapsed + 1e-4f < s.after) {
      frames(1);
      elapsed += kFrame;
    }
    SCOPED_TRACE(s.after);
    EXPECT_EQ((std::vector<bool>{active("A/Spawn/S0"), active("A/Spawn/S1"), active("A/Spawn/S2")}),
              s.shown);
  }
  EXPECT_TRUE(journal.take().empty());

  relayOf(a)->EndAnimation();
  EXPECT_EQ(a->typeState(), TypeState::die);
  ASSERT_NE(b(), nullptr);
  const std::string flight =
      shownByFlight ? "OnBox (30,13,-9) (15,20,-5) there" : "OnLocationEngening (0,0,0) back";
  EXPECT_EQ(journal.take(), (Lines{kSavedBFresh, "OnEndAnimationInLocation", flight, kSavedAOpen,
                                   "OnQuestLocation", "OnQuest location ''"}));
  frames(1);
  // A site shown by a flight waits for it.
  EXPECT_EQ(boxShown(b()), !shownByFlight);

  EventManager::OnEndCameraMoveOnLocation.raise();
  EXPECT_TRUE(boxShown(b()));
  EXPECT_EQ(journal.take(), shownByFlight ? Lines{"OnBox (0,0,0) (15,20,-5) back"} : Lines{});
  // Shown once: later arrivals leave A quiet.
  EventManager::OnEndCameraMoveOnLocation.raise();
  EXPECT_TRUE(journal.take().empty());
}

TEST_P(LocationOpeningTest, ARelaunchReplaysTheOpeningAndRebuildsTheChainWithoutFlightsOrSaves) {
  const bool shownByFlight = GetParam();
  author(shownByFlight);
  ASSERT_TRUE(start());
  open();
  journal.take();

  ASSERT_TRUE(start());
  EXPECT_EQ(levels->currentLevelNumber(), 1);
  EXPECT_EQ(levels->data().levelNumber, 1);
  EXPECT_TRUE(active("A/Opening")) << "the opening replays";
  EXPECT_FALSE(active("A/Detect"));
  EXPECT_EQ(a->typeState(), TypeState::idle);
  EXPECT_EQ(b(), nullptr);
  relayOf(a)->SpawnObject();
  seconds(0.5f);
  EXPECT_TRUE(active("A/Spawn/S2"));
  relayOf(a)->EndAnimation();
  ASSERT_NE(b(), nullptr);
  frames(1);
  EXPECT_TRUE(boxShown(b())) << "A is open, so B's site shows at once";
  EXPECT_EQ(journal.take(), Lines{"OnEndAnimationInLocation"});

  // Kept as it is: a rebuilt location whose next site has its own camera point answers the
  // session's first camera arrival by sending the camera back.
  EventManager::OnEndCameraMoveOnLocation.raise();
  EXPECT_EQ(journal.take(), shownByFlight ? Lines{"OnBox (0,0,0) (15,20,-5) back"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(NextSiteShownByFlight, LocationOpeningTest, ::testing::Bool());

class LocationRecordTest : public LocationWorldTest {};

// Only locations the player opened count: open-from-the-start ones never do.
TEST_F(LocationRecordTest, TheLevelNumberCountsOpenedLocationsOnly) {
  author(false, "", R"(, "_isOpen": true)");
  ASSERT_TRUE(start());
  EXPECT_EQ(a->typeState(), TypeState::die);
  ASSERT_NE(b(), nullptr) << "open from the start: the next location follows at once";
  EXPECT_EQ(levels->currentLevelNumber(), 0);
  EXPECT_EQ(levels->data().levelNumber, 0);
  EXPECT_EQ(SaveDataManagar::Load<Location::Data>("A").typeState, TypeState::die);

  b()->ChangeState(TypeState::idle);
  EXPECT_EQ(levels->currentLevelNumber(), 1);
  EXPECT_EQ(levels->data().levelNumber, 1);
  EXPECT_TRUE(levels->CheckLocation("B"));
  EXPECT_FALSE(levels->CheckLocation("A"));
}

TEST_F(LocationRecordTest, SavedIndexesOutsideTheListsNameNothing) {
  author(false);
  const struct {
    const char* crystals;
    const char* portals;
    std::vector<bool> crystalsShown;
    std::vector<bool> portalsOn;
  } cases[] = {
      {"[7]", "[]", {true, true}, {false, false}},
      {"[1]", "[0]", {true, false}, {true, false}},
      {"[-1, 0]", "[5, 1, -3]", {false, true}, {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.crystals) + " " + c.portals);
    writeSave("A", std::string(R"({"typeState":6,"enabled":false,"indexRareCrystals":)") +
                       c.crystals + R"(,"indexPortals":)" + c.portals + "}");
    ASSERT_TRUE(start());
    EXPECT_EQ((std::vector<bool>{active("A/Crystal0/Model"), active("A/Crystal1/Model")}),
              c.crystalsShown);
    EXPECT_EQ((std::vector<bool>{active("A/Portal0"), active("A/Portal1")}), c.portalsOn);
  }
}

TEST_F(LocationRecordTest, ATakenCrystalOrActivatedPortalIsSavedAtOnceAndAPortalOnlyOnce) {
  author(false);
  ASSERT_TRUE(start());
  auto* crystal = world().findEntity("A/Crystal1")->getComponent<RareCrystalMain>();
  auto* portal = world().findEntity("A/Portal0")->getComponent<PortalMain>();
  a->UpdateList(crystal, nullptr);
  a->UpdateList(nullptr, portal);
  a->UpdateList(nullptr, portal);
  const auto saved = SaveDataManagar::Load<Location::Data>("A");
  EXPECT_EQ(saved.indexRareCrystals, std::vector<int>{1});
  EXPECT_EQ(saved.indexPortals, std::vector<int>{0});

  ASSERT_TRUE(start());
  EXPECT_FALSE(active("A/Crystal1/Model"));
  EXPECT_TRUE(active("A/Crystal0/Model"));
  EXPECT_TRUE(active("A/Portal0"));
}

TEST_F(LocationRecordTest, AtMostOneBarrierFallsOnEachEndOfAnOpening) {
  author(false, R"({"locationMain": "A", "disBarrier": "A/Barrier0"},
                   {"locationMain": "A", "disBarrier": "A/Barrier1"})");
  ASSERT_TRUE(start());
  EventManager::OnEndAnimationInLocation.raise();
  EXPECT_TRUE(active("A/Barrier0")) << "A is not open yet";

  a->ChangeState(TypeState::idle);
  EventManager::OnEndCameraMoveOnLocation.raise();
  relayOf(a)->EndAnimation();  // its end event drops the first barrier only
  EXPECT_FALSE(active("A/Barrier0"));
  EXPECT_TRUE(active("A/Barrier1"));
  EventManager::OnEndAnimationInLocation.raise();
  EXPECT_FALSE(active("A/Barrier1"));
}

}  // namespace
