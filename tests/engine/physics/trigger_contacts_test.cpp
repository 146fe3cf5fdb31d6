// Trigger enter and exit: which pairs count, when they begin and end, and who is called in what
// order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/physics_settings.hpp"
#include "physics_fixture.hpp"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both sides of one pair, as the zone (created first) and then the ball are told.
Lines both(const std::string& what) {
  // No event gives an empty list, which equals what step() returns for a quiet step.
  if (what.empty()) return {};
  return {"Zone " + what + " Ball", "Ball " + what + " Zone"};
}

// ballX and events run in parallel: ballX needs at least one entry, since the first is the
// starting place, and events needs one for each entry of ballX.
struct Placements {
  const char* name;
  bool zoneIsTrigger;
  bool ballIsTrigger;
  std::vector<float> ballX;         // where the ball is at each step
  std::vector<std::string> events;  // what that step reports: "", "enter" or "exit"

  friend void PrintTo(const Placements& p, std::ostream* os) { *os << p.name; }
};

using TriggerContactTest = PhysicsFixture;

class TriggerPlacementTest : public PhysicsFixture,
                             public ::testing::WithParamInterface<Placements> {};

// The zone has radius 1 at the origin, the ball radius 0.5: they overlap below x = 1.5.
TEST_P(TriggerPlacementTest, ReportsEachStepsBeginningsAndEnds) {
  const Placements& p = GetParam();
  sphere("Zone", {0, 0, 0}, 1.0f, p.zoneIsTrigger);
  // The ball is created at its first x and put there again in step 0, so "StartsInside" really
  // begins in contact and is expected to report an enter on the first step.
  Entity& ball = sphere("Ball", {p.ballX.front(), 0, 0}, 0.5f, p.ballIsTrigger).entity();
  for (std::size_t i = 0; i < p.ballX.size(); ++i) {
    ball.transform().setPosition({p.ballX[i], 0, 0});
    // step() empties the journal before its frame, so each comparison sees the callbacks of that
    // step alone.
    EXPECT_EQ(step(), both(p.events[i])) << "step " << i << " at x = " << p.ballX[i];
  }
}

// The distances sit close to the limit of 1.5: 1.45 is still inside, while 1.51 and 1.6 are
// outside. The teleports show that a contact depends on where the ball stands at a step, not on
// the path between.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerPlacementTest,
    ::testing::Values(
        Placements{"WalksInAndOut",
                   true,
                   false,
                   {3.0f, 1.4f, 0.0f, 1.45f, 1.6f, 3.0f},
                   {"", "enter", "", "", "exit", ""}},
        Placements{"TeleportsInAndOut",
                   true,
                   false,
                   {10.0f, 0.0f, -10.0f, 0.5f},
                   {"", "enter", "exit", "enter"}},
        Placements{"StartsInside", true, false, {0.2f, 0.2f}, {"enter", ""}},
        Placements{"PassesJustOutside", true, false, {1.55f, 1.51f, 3.0f}, {"", "", ""}},
        Placements{"TriggerMeetsTrigger", true, true, {5.0f, 0.0f, 5.0f}, {"", "enter", "exit"}},
        Placements{
            "MovingTriggerMeetsSolid", false, true, {5.0f, 1.0f, 5.0f}, {"", "enter", "exit"}},
        Placements{"SolidsNeverReport", false, false, {5.0f, 0.0f, 5.0f}, {"", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Right" is created before "Left", so creation order differs from both the order along x and the
// order in which the hero meets them.
TEST_F(TriggerContactTest, ExitsComeBeforeEntersAndPairsGoInCreationOrder) {
  sphere("Right", {5, 0, 0}, 1.0f, true);
  sphere("Left", {-5, 0, 0}, 1.0f, true);
  Entity& hero = sphere("Hero", {-5, 0, 0}, 0.5f, false).entity();
  Entity& crate = sphere("Crate", {0, 20, 0}, 0.5f, false).entity();
  EXPECT_THAT(step(), ElementsAre("Left enter Hero", "Hero enter Left"));

  hero.transform().setPosition({5, 0, 0});
  crate.transform().setPosition({-5, 0, 0});
  // The exit comes first although its zone is the younger one. The two enters then follow the age
  // of their zones, Right before Left.
  EXPECT_THAT(step(), ElementsAre("Left exit Hero", "Hero exit Left",      //
                                  "Right enter Hero", "Hero enter Right",  //
                                  "Left enter Crate", "Crate enter Left"));
}

// Debris returning to its pool on touching a box: the box must still count it and read it.
struct Debris : Component {
  int kind = 3;
};

// The first listener switches its own entity off in the middle of the callbacks. The other side
// must still be told, with the piece's components still readable.
TEST_F(TriggerContactTest, BothSidesAreServedWhenTheFirstDeactivatesItself) {
  SphereCollider& piece = sphere("Piece", {0, 0, 0}, 0.5f, true);
  piece.entity().addComponent<Debris>();
  TriggerLog& after = log(piece.entity());  // a second listener, after the one that parks it
  // getComponent gives the log that sphere() added, the first of the two on this entity. Its line
  // is written before the reaction runs, so the enter is recorded before the piece is parked.
  piece.entity().getComponent<TriggerLog>()->reaction = [&](Collider&, bool enter) {
    if (enter) piece.entity().setActive(false);
  };
  // If this log were called, it would also write a second "Piece enter Crate" line.
  after.reaction = [](Collider&, bool) { ADD_FAILURE() << "called on a parked piece"; };

  Entity& crate = place("Crate", {5, 0, 0});
  crate.addComponent<SphereCollider>().setTrigger(true);
  TriggerLog& counter = log(crate);
  counter.setEnabled(false);  // disabled components hear it too
  int counted = 0;
  counter.reaction = [&](Collider& other, bool enter) {
    // The piece is already inactive when this runs; the Debris must still be found, as the pointer
    // is used without a check.
    if (enter) counted += other.entity().getComponent<Debris>()->kind;
  };
  // Lets one step pass with the two 5 apart, so that the contact begins with the move below.
  step();

  crate.transform().setPosition({0.5f, 0, 0});
  EXPECT_THAT(step(), ElementsAre("Piece enter Crate", "Crate enter Piece"));
  EXPECT_EQ(counted, 3);
  EXPECT_THAT(step(), IsEmpty()) << "a parked piece leaves without an exit";

  // The earlier contact was dropped when the piece was parked, so this counts as a new one. The
  // reaction is still set and parks the piece again.
  piece.entity().setActive(true);
  EXPECT_THAT(step(), ElementsAre("Piece enter Crate", "Crate enter Piece"))
      << "back inside when active again";
}

TEST_F(TriggerContactTest, LeavingByDisablingDeactivatingOrDestroyingIsSilent) {
  sphere("Zone", {0, 0, 0}, 1.0f, true);
  SphereCollider& disabled = sphere("Disabled", {0, 0, 0}, 0.5f, false);
  SphereCollider& deactivated = sphere("Deactivated", {0, 0, 0}, 0.5f, false);
  SphereCollider& destroyed = sphere("Destroyed", {0, 0, 0}, 0.5f, false);
  // Three pairs with the zone, two lines each. The three solids also overlap one another, which
  // adds nothing.
  EXPECT_EQ(step().size(), 6u);

  disabled.setEnabled(false);
  deactivated.entity().setActive(false);
  destroyed.entity().destroy();
  EXPECT_THAT(step(), IsEmpty());
  // The pair was forgotten when the collider was disabled, so there is no contact left for this
  // move to end.
  disabled.entity().transform().setPosition({10, 0, 0});
  EXPECT_THAT(step(), IsEmpty()) << "moving a disabled collider out is not an exit either";
  // The zone alone is left.
  EXPECT_THAT(physics().liveColliderCount(), 1u);

  // Moved back before it is enabled, so it joins inside the zone and gets a fresh enter.
  disabled.entity().transform().setPosition({0, 0, 0});
  disabled.setEnabled(true);
  deactivated.entity().setActive(true);
  EXPECT_THAT(step(), ElementsAre("Zone enter Disabled", "Disabled enter Zone",
                                  "Zone enter Deactivated", "Deactivated enter Zone"));
}

TEST_F(TriggerContactTest, NothingIsReportedWhileTimeStands) {
  sphere("Zone", {0, 0, 0}, 1.0f, true);
  Entity& ball = sphere("Ball", {10, 0, 0}, 0.5f, false).entity();
  step();
  // Frames still run at scale 0, but they bring no trigger callbacks; the overlap made meanwhile
  // is reported on the first step after time resumes.
  runtime.time().setTimeScale(0.0f);
  ball.transform().setPosition({0, 0, 0});
  EXPECT_THAT(step(), IsEmpty());
  EXPECT_THAT(step(), IsEmpty());
  runtime.time().setTimeScale(1.0f);
  EXPECT_THAT(step(), ElementsAre("Zone enter Ball", "Ball enter Zone"));
}

TEST_F(TriggerContactTest, TriggerFlagAndRadiusChangeAtRunTime) {
  SphereCollider& zone = sphere("Zone", {0, 0, 0}, 1.0f, false);
  // The largest axis of the scale sets the radius, so the reach is 2 + 0.5 = 2.5 and the ball at
  // 2.3 is inside.
  zone.entity().transform().setLocalScale({2, 1, 1});  // radius 2 in world units
  sphere("Ball", {2.3f, 0, 0}, 0.5f, false);
  EXPECT_THAT(step(), IsEmpty()) << "two solids";

  zone.setTrigger(true);
  EXPECT_THAT(step(), ElementsAre("Zone enter Ball", "Ball enter Zone"));
  // The reach drops to 1 + 0.5 = 1.5, short of 2.3, so the contact ends without either entity
  // moving.
  zone.setRadius(0.5f);  // radius 1 in world units
  EXPECT_THAT(step(), ElementsAre("Zone exit Ball", "Ball exit Zone"));
  zone.setRadius(1.0f);
  EXPECT_THAT(step(), ElementsAre("Zone enter Ball", "Ball enter Zone"));
  zone.setTrigger(false);
  EXPECT_THAT(step(), ElementsAre("Zone exit Ball", "Ball exit Zone"))
      << "a pair of solids no longer counts";
}

TEST_F(TriggerContactTest, LayerPairsTheMatrixIgnoresNeverTouch) {
  constexpr int kPlayer = 3, kEnemy = 7, kZone = 9;
  LayerContactMatrix matrix;
  matrix.ignoredPairs = {{kZone, kPlayer}};
  // Enabled once its field is set, as in a loaded world.
  Entity& settings = place("Settings", {0, 50, 0});
  settings.setActive(false);
  // The settings hold a pointer to the matrix, not a copy, so the matrix has to live as long as
  // they use it.
  settings.addComponent<PhysicsSettings>().layerContacts = &matrix;
  settings.setActive(true);

  sphere("Zone", {0, 0, 0}, 1.0f, true, kZone);
  sphere("Hero", {0, 0, 0}, 0.5f, false, kPlayer);
  sphere("Enemy", {0, 0, 0}, 0.5f, false, kEnemy);
  // The hero overlaps the zone too but its layer pair is ignored, and hero with enemy is a pair of
  // solids.
  EXPECT_THAT(step(), ElementsAre("Zone enter Enemy", "Enemy enter Zone"));

  settings.setActive(false);
  // The enemy's contact goes on unchanged, so the hero's enter is the only news.
  EXPECT_THAT(step(), ElementsAre("Zone enter Hero", "Hero enter Zone"))
      << "without settings every layer interacts";
}

TEST_F(TriggerContactTest, AColliderKeptAcrossALoadWorksInTheNextWorld) {
  Entity& hero = sphere("Hero", {0, 0, 0}, 0.5f, false).entity();
  hero.keepAcrossLoads();
  // The zone is built through the cave passed in, because place() and sphere() create their
  // entities in world(). That is why its log gets the journal by hand.
  defineWorld("Cave", [this](World& cave) {
    Entity& zone = cave.createEntity("Zone");
    zone.addComponent<SphereCollider>().setTrigger(true);
    zone.addComponent<TriggerLog>().journal = &journal;
  });
  runtime.loadWorld("Cave");
  frames(1);  // the swap, at the end of the frame
  EXPECT_THAT(step(), ElementsAre("Zone enter Hero", "Hero enter Zone"));
  // The kept hero and the cave's own zone.
  EXPECT_EQ(physics().liveColliderCount(), 2u);
}

}  // namespace
}  // namespace engine::physics_test
