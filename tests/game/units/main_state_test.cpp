/*
 * Drives one unit through state requests and checks the state it ends in, the lines that
 * broadcasts and deaths leave in a shared journal, and its death count. startUnit builds the unit
 * and wires the journal, which by then already holds the "Nothing" of activation. A test therefore
 * empties the journal with take() just before the step it examines, so that the next take() shows
 * what that step alone caused. The table at the end runs many request sequences through this same
 * pattern.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/core/enums.hpp"
#include "game/units/main.hpp"

namespace {

using unit_test_support::Journal;
using unit_test_support::StateRecorder;
using unit_test_support::TestMain;
using Lines = std::vector<std::string>;

// A kind whose revival is its own business: it only writes down what it was asked.
class MainWithOwnRevival : public TestMain {
 public:
  // Does not call the base version, so a revival request leaves the state as it was. The journal
  // pointer is checked because startUnit assigns it only after the component has been added.
  void Revival(TypeState state) override {
    if (journal != nullptr) journal->note("Revival(" + std::string(ToName(state)) + ")");
  }
};

class UnitStateTest : public unit_test_support::UnitWorldTest {
 protected:
  // A started unit whose recorder sits before its main component, as role components do.
  template <class MainType = TestMain>
  MainType& startUnit() {
    // Filled in by the callback and dereferenced right after startWorld, which must therefore have
    // run the callback by the time it returns.
    MainType* main = nullptr;
    startWorld([&](engine::World& world) {
      engine::Entity& entity = world.createEntity("Unit");
      auto& recorder = entity.addComponent<StateRecorder>();
      main = &entity.addComponent<MainType>();
      // Both pointers and the main's own journal are set inside the callback, in time for the
      // activation broadcast to be recorded.
      recorder.unit = main;
      recorder.journal = &journal;
      main->journal = &journal;
    });
    unit = &main->entity();
    return *main;
  }

  // One journal serves the recorder and the main component, so the order between a broadcast and a
  // death can be checked, as in "die" followed by "Die()".
  Journal journal;
  engine::Entity* unit = nullptr;
};

TEST_F(UnitStateTest, ActivationBroadcastsNothing) {
  TestMain& main = startUnit();

  EXPECT_EQ(main.typeState(), TypeState::Nothing);
  EXPECT_EQ(journal.take(), Lines{"Nothing"});
}

TEST_F(UnitStateTest, ActivatingAUnitLeftDeadPutsItInNothingAndBroadcastsIt) {
  TestMain& main = startUnit();
  main.ChangeState(TypeState::die);
  // Drops the lines of activation and of the death, so the checks below see only what switching
  // the entity off and on adds.
  journal.take();

  unit->setActive(false);
  EXPECT_EQ(main.typeState(), TypeState::die) << "deactivation keeps the state";
  EXPECT_EQ(journal.take(), Lines{});

  unit->setActive(true);
  EXPECT_EQ(main.typeState(), TypeState::Nothing);
  EXPECT_EQ(journal.take(), Lines{"Nothing"});
  // The one death is the requested one; reactivation adds none.
  EXPECT_EQ(main.dies, 1);

  main.ChangeState(TypeState::idle);
  EXPECT_EQ(main.typeState(), TypeState::idle) << "the reactivated unit takes requests again";
}

TEST_F(UnitStateTest, SettingTheStateDirectlyDoesNotBroadcast) {
  TestMain& main = startUnit();
  journal.take();

  main.setTypeState(TypeState::attack);
  EXPECT_EQ(main.typeState(), TypeState::attack);
  main.setTypeState(TypeState::die);
  EXPECT_EQ(main.typeState(), TypeState::die);
  EXPECT_EQ(journal.take(), Lines{});
  // Writing die through setTypeState skips the death handling as well as the broadcast, so the
  // counter stays at zero.
  EXPECT_EQ(main.dies, 0);

  // Dead all the same: ordinary requests are ignored from here.
  main.ChangeState(TypeState::idle);
  EXPECT_EQ(main.typeState(), TypeState::die);
  EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(UnitStateTest, EveryRequestGoesThroughTheKindsRevivalFirst) {
  MainWithOwnRevival& main = startUnit<MainWithOwnRevival>();
  journal.take();

  main.ChangeState(TypeState::idle);
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(journal.take(), (Lines{"Revival(idle)", "idle"}));

  main.ChangeState(TypeState::die);
  // Fixes the whole order of a death: the revival hook, the broadcast, then Die().
  EXPECT_EQ(journal.take(), (Lines{"Revival(die)", "die", "Die()"}));

  // The kind declined to revive, and nothing else leads out of death.
  main.ChangeState(TypeState::revival);
  EXPECT_EQ(main.typeState(), TypeState::die);
  EXPECT_EQ(journal.take(), Lines{"Revival(revival)"});
}

// The table fills these fields by position, so a new or moved field means changing each row. The
// name also becomes the test's name, so it must be unique and made of characters GoogleTest
// accepts there.
struct StateRequestCase {
  const char* name;
  std::vector<TypeState> before;  // requests that bring the unit where the case starts
  TypeState request;
  TypeState expectedState;
  Lines expectedLines;  // broadcasts and deaths caused by the request alone
  int expectedDies;     // over the whole case
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const StateRequestCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface is used rather than TestWithParam because the fixture already derives from
// testing::Test through UnitStateTest.
class UnitStateRequestTest : public UnitStateTest,
                             public ::testing::WithParamInterface<StateRequestCase> {};

TEST_P(UnitStateRequestTest, ChangeState) {
  const StateRequestCase& c = GetParam();
  TestMain& main = startUnit();
  for (TypeState state : c.before) main.ChangeState(state);
  // Emptied after the preparing requests, while the death count is not reset. In
  // "RevivedUnitDiesAgain" the first death is gone from the journal but still counts, so one more
  // request for die gives the lines "die" and "Die()" and a count of 2.
  journal.take();

  main.ChangeState(c.request);

  EXPECT_EQ(main.typeState(), c.expectedState);
  EXPECT_EQ(journal.take(), c.expectedLines);
  EXPECT_EQ(main.dies, c.expectedDies);
}

using S = TypeState;

INSTANTIATE_TEST_SUITE_P(
    Requests, UnitStateRequestTest,
    ::testing::Values(
        StateRequestCase{"DeadUnitIgnoresAttack", {S::die}, S::attack, S::die, {}, 1},
        StateRequestCase{"DeadUnitIgnoresIdle", {S::die}, S::idle, S::die, {}, 1},
        StateRequestCase{"DeadUnitIgnoresDisable", {S::die}, S::disable, S::die, {}, 1},
        StateRequestCase{"DeadUnitIgnoresNothing", {S::die}, S::Nothing, S::die, {}, 1},
        StateRequestCase{"SecondDieDoesNothing", {S::die}, S::die, S::die, {}, 1},
        StateRequestCase{"RevivalLeavesDeathWithTwoBroadcasts",
                         {S::die},
                         S::revival,
                         S::revival,
                         {"revival", "revival"},
                         1},
        StateRequestCase{"DieBroadcastsThenDies", {S::move}, S::die, S::die, {"die", "Die()"}, 1},
        StateRequestCase{
            "RevivedUnitDiesAgain", {S::die, S::revival}, S::die, S::die, {"die", "Die()"}, 2},
        StateRequestCase{
            "RevivedUnitTakesRequests", {S::die, S::revival}, S::attack, S::attack, {"attack"}, 1},
        StateRequestCase{"RevivalOfALivingUnitIsBroadcastTwice",
                         {S::move},
                         S::revival,
                         S::revival,
                         {"revival", "revival"},
                         0},
        StateRequestCase{"SameIdleIsBroadcastAgain", {S::idle}, S::idle, S::idle, {"idle"}, 0},
        StateRequestCase{"SameNothingIsBroadcastAgain", {}, S::Nothing, S::Nothing, {"Nothing"}, 0},
        StateRequestCase{
            "LivingUnitFollowsRequest", {S::idle}, S::disable, S::disable, {"disable"}, 0}),
    [](const ::testing::TestParamInfo<StateRequestCase>& info) { return info.param.name; });

}  // namespace
