// The order in which the engine calls component hooks: world load, activation, start, destruction,
// finding, late update order, and what a throwing hook does to the frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Recorder;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// Adds nothing to its base; it exists so that a search for Recorder can be shown to return a
// derived type, and a search for the derived type to leave plain recorders out.
class SpecialRecorder : public Recorder {};

class LifecycleTest : public test_support::RuntimeFixture {};

// The load runs in three passes, each finished before the next: all create hooks, then all enable
// hooks, then starts. Creation and enabling sort differently, so the entities are filled in an
// order that tells the two apart.
TEST_F(LifecycleTest, WorldLoadCreatesByPriorityThenEnablesInHierarchyOrderBeforeAnyStart) {
  bool everyoneInjectedAtFirstCreate = false;
  defineWorld("Island", [&](World& w) {
    Entity& managers = w.createEntity("Managers");
    Entity& hero = w.createEntity("Hero");
    Entity& body = w.createEntity("Body", &hero);
    Entity& sleeper = w.createEntity("Sleeper");
    sleeper.setActive(false);
    // Added in an order unlike the hierarchy, so creation and enable orders differ.
    addRecorder(managers);
    addRecorder(body);
    addRecorder(hero);
    addRecorder(hero, "HeroOff").setEnabled(false);
    Recorder& pools = addRecorder(managers, "Pools");
    // Puts Pools ahead of everything in the create pass although it was added after four others.
    // Priority has no say in the enable pass, where Pools follows Managers, its elder on the same
    // entity.
    pools.priority = -1;
    Recorder& sleeping = addRecorder(sleeper);
    // Pools gets the very first create hook, so what it sees of Sleeper at that moment shows how
    // far injection has come. The pointer is copied into the lambda because the reference it comes
    // from is local to the world builder.
    pools.reaction = [&, asleep = &sleeping](std::string_view hook) {
      if (hook == "create") everyoneInjectedAtFirstCreate = asleep->journal == &journal;
    };
  });

  load("Island");

  // After Pools, creation follows the order of adding, so Body comes before its parent Hero;
  // enabling walks the hierarchy and turns that round. HeroOff is created but, being disabled,
  // gets neither enable nor start.
  EXPECT_EQ(journal.take(), (Lines{"Pools:create", "Managers:create", "Body:create", "Hero:create",
                                   "HeroOff:create", "Managers:enable", "Pools:enable",
                                   "Hero:enable", "Body:enable", "[Island started]",
                                   "Managers:start", "Pools:start", "Hero:start", "Body:start"}));
  EXPECT_TRUE(everyoneInjectedAtFirstCreate) << "injection, inactive entities included, precedes "
                                                "every creation hook";
  // An entity that is inactive at load is injected but its create hook waits for the first
  // activation.
  EXPECT_FALSE(component("Sleeper").created());
}

// Unlike a world load, which finishes all creation before it enables anything, activation
// completes create and enable for one component before it touches the next.
TEST_F(LifecycleTest, ActivatingRunsCreateThenEnablePerComponentParentFirstInsideTheCall) {
  defineWorld("Island", [](World& w) {
    Entity& camp = w.createEntity("Camp");
    camp.setActive(false);
    addRecorder(camp, "Camp1");
    addRecorder(camp, "Camp2");
    addRecorder(w.createEntity("Tent", &camp));
    Entity& stash = w.createEntity("Stash", &camp);
    // Stash is inactive in its own right, so activating Camp must not wake it; its recorder
    // appears in none of the expected lists below.
    stash.setActive(false);
    addRecorder(stash);
  });
  load("Island");
  journal.take();

  entity("Camp").setActive(true);
  EXPECT_EQ(journal.take(), (Lines{"Camp1:create", "Camp1:enable", "Camp2:create", "Camp2:enable",
                                   "Tent:create", "Tent:enable"}));

  // Only create and enable run inside setActive(); start is held back until a frame runs.
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"Camp1:start", "Camp2:start", "Tent:start"}));

  entity("Camp").setActive(false);
  entity("Camp").setActive(true);
  // The second activation brings enable alone, because the components were created by the first.
  EXPECT_EQ(journal.take(), (Lines{"Camp1:disable", "Camp2:disable", "Tent:disable", "Camp1:enable",
                                   "Camp2:enable", "Tent:enable"}))
      << "creation and start run once";
  frames(1);
  EXPECT_EQ(journal.take(), Lines{});
}

// Enable and disable follow "component enabled and entity active in the hierarchy", firing only
// when that really changes.
TEST_F(LifecycleTest, EnableAndDisableFireOncePerTransition) {
  defineWorld("Island", [](World& w) {
    Entity& parent = w.createEntity("Parent");
    addRecorder(w.createEntity("Child", &parent), "C");
  });
  load("Island");
  journal.take();
  Entity& parent = entity("Parent");
  Entity& child = entity("Parent/Child");
  Recorder& c = component("Parent/Child");

  struct Step {
    const char* what;
    std::function<void()> act;
    Lines expected;
    bool live;
  };
  // The steps share one component and each begins where the last one ended, so their order
  // matters. For example, step three enables the component while its parent is still inactive:
  // nothing fires, and the enable hook comes only with step four, when both conditions hold at
  // last.
  const std::vector<Step> steps = {
      {"disable the component", [&] { c.setEnabled(false); }, {"C:disable"}, false},
      {"deactivate the parent of a disabled component",
       [&] { parent.setActive(false); },
       {},
       false},
      {"enable it under an inactive parent", [&] { c.setEnabled(true); }, {}, false},
      {"activate the parent", [&] { parent.setActive(true); }, {"C:enable"}, true},
      {"deactivate the entity", [&] { child.setActive(false); }, {"C:disable"}, false},
      {"deactivate it again", [&] { child.setActive(false); }, {}, false},
      {"deactivate the parent too", [&] { parent.setActive(false); }, {}, false},
      {"activate the entity under the inactive parent", [&] { child.setActive(true); }, {}, false},
      {"activate the parent", [&] { parent.setActive(true); }, {"C:enable"}, true},
      {"enable the enabled component", [&] { c.setEnabled(true); }, {}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(journal.take(), step.expected);
    EXPECT_EQ(c.isActiveAndEnabled(), step.live);
  }
}

// A pending start is dropped from the flush if the component is no longer live by then, and is
// given after a later activation instead of being lost.
TEST_F(LifecycleTest, StartWaitsForTheFlushAndIsPostponedWhenDeactivatedFirst) {
  defineWorld("Island", [](World& w) {
    Entity& late = w.createEntity("Late");
    late.setActive(false);
    addRecorder(late).recordFrameHooks = true;
  });
  load("Island");
  journal.take();
  Entity& late = entity("Late");

  // Both calls fall between frames, so create, enable and disable run at once and the flush in the
  // next frame finds nothing live to start.
  late.setActive(true);
  late.setActive(false);
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"Late:create", "Late:enable", "Late:disable"}));

  late.setActive(true);
  // Two frames show that start comes once, ahead of the first fixedUpdate, while the three frame
  // hooks repeat.
  frames(2);
  EXPECT_EQ(journal.take(),
            (Lines{"Late:enable", "Late:start", "Late:fixedUpdate", "Late:update",
                   "Late:lateUpdate", "Late:fixedUpdate", "Late:update", "Late:lateUpdate"}));
}

// Whatever becomes live during a frame gets its start hook at the next flush and joins the frame
// phases from the next frame on.
TEST_F(LifecycleTest, ObjectsActivatedOrCreatedMidFrameJoinFromTheNextFrame) {
  defineWorld("Island", [](World& w) {
    addRecorder(w.createEntity("Spawner")).recordFrameHooks = true;
    Entity& sleeper = w.createEntity("Sleeper");
    sleeper.setActive(false);
    addRecorder(sleeper).recordFrameHooks = true;
  });
  load("Island");
  journal.take();
  Recorder& spawner = component("Spawner");
  bool done = false;
  spawner.reaction = [&](std::string_view hook) {
    if (hook != "update" || done) return;
    done = true;
    // The world is already running, so create and enable happen inside addRecorder(), before the
    // frame hook flag is set on the returned recorder.
    addRecorder(world().createEntity("Spawned")).recordFrameHooks = true;
    entity("Sleeper").setActive(true);
  };

  frames(1);
  EXPECT_EQ(journal.take(),
            (Lines{"Spawner:fixedUpdate", "Spawner:update", "Spawned:create", "Spawned:enable",
                   "Sleeper:create", "Sleeper:enable", "Spawner:lateUpdate"}));
  frames(1);
  // Starts follow the order in which the two became live, Spawned first. The frame phases follow
  // the order in which the components were made, and Sleeper's dates from the world load, so there
  // it goes ahead of Spawned.
  EXPECT_EQ(journal.take(),
            (Lines{"Spawned:start", "Sleeper:start", "Spawner:fixedUpdate", "Sleeper:fixedUpdate",
                   "Spawned:fixedUpdate", "Spawner:update", "Sleeper:update", "Spawned:update",
                   "Spawner:lateUpdate", "Sleeper:lateUpdate", "Spawned:lateUpdate"}));
}

// Lower keys run first and equal keys fall back to creation order: with 5, -1, 5, 0 for L1 to L4
// the result is L2, L4, L1, L3.
TEST_F(LifecycleTest, LateUpdateRunsByOrderKeyThenCreationOrder) {
  defineWorld("Island", [](World& w) {
    Entity& e = w.createEntity("Movers");
    const std::pair<const char*, int> keys[] = {{"L1", 5}, {"L2", -1}, {"L3", 5}, {"L4", 0}};
    for (const auto& [label, key] : keys) addRecorder(e, label).lateOrder = key;
  });
  load("Island");
  journal.take();
  // Takes the whole journal but keeps only the late updates, so lines of the other phases are
  // dropped and cannot disturb the comparison.
  auto lateUpdates = [&] {
    Lines found;
    for (const std::string& line : journal.take()) {
      if (line.ends_with(":lateUpdate")) found.push_back(line);
    }
    return found;
  };
  for (Recorder* r : world().findAll<Recorder>()) r->recordFrameHooks = true;
  // A component made during update, with the lowest key, waits for the next frame.
  component("Movers").reaction = [&, made = false](std::string_view hook) mutable {
    if (hook != "update" || made) return;
    made = true;
    Recorder& camera = addRecorder(world().createEntity("Camera"));
    // The lowest key of all would put Camera first, so its absence from the first frame's list
    // shows that it was not let in midway, and its place at the head of the second that the key is
    // honoured.
    camera.lateOrder = -10;
    camera.recordFrameHooks = true;
  };

  frames(1);
  EXPECT_EQ(lateUpdates(),
            (Lines{"L2:lateUpdate", "L4:lateUpdate", "L1:lateUpdate", "L3:lateUpdate"}));
  frames(1);
  EXPECT_EQ(lateUpdates(), (Lines{"Camera:lateUpdate", "L2:lateUpdate", "L4:lateUpdate",
                                  "L1:lateUpdate", "L3:lateUpdate"}));
}

// Destroying an entity takes its children along. At the end of the frame every live component of
// the subtree is disabled first, parent before child, and only then do the destroy hooks run in
// the same order.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameDisablingBeforeDestroying) {
  defineWorld("Island", [](World& w) {
    Entity& ship = w.createEntity("Ship");
    addRecorder(ship);
    // Created but never enabled, so it is owed a destroy hook without a disable before it.
    addRecorder(ship, "ShipOff").setEnabled(false);
    addRecorder(w.createEntity("Mast", &ship));
    Entity& hold = w.createEntity("Hold", &ship);
    // Never activated, so its recorder had no create hook and gets no destroy hook either; it must
    // vanish all the same.
    hold.setActive(false);
    addRecorder(hold);
    addRecorder(w.createEntity("Deck")).recordFrameHooks = true;
  });
  load("Island");
  journal.take();
  // These references are expected to read as null once their targets are gone, for the entity, its
  // child's transform and components alike, which is what the checks after the frame rely on.
  Ref<Entity> ship = &entity("Ship");
  Ref<Transform> mastPlace = &entity("Ship/Mast").transform();
  Ref<Recorder> mast = &component("Ship/Mast");
  Ref<Recorder> hold = &component("Ship/Hold");
  bool stillThere = false;
  component("Deck").reaction = [&](std::string_view hook) {
    if (hook != "update" || ship->destroyPending()) return;
    ship->destroy();
    // Evaluated straight after destroy() and inside the same update hook, while the removal is
    // still only pending.
    stillThere = ship && mast && mast->isActiveAndEnabled() && mastPlace;
  };

  frames(1);

  EXPECT_TRUE(stillThere) << "code after destroy() still sees a live object";
  EXPECT_EQ(journal.take(),
            (Lines{"Deck:fixedUpdate", "Deck:update", "Deck:lateUpdate", "Ship:disable",
                   "Mast:disable", "Ship:destroy", "ShipOff:destroy", "Mast:destroy"}));
  EXPECT_EQ(ship, nullptr);
  EXPECT_EQ(mastPlace, nullptr);
  EXPECT_EQ(mast, nullptr);
  EXPECT_EQ(hold, nullptr);
  EXPECT_EQ(world().findEntity("Ship"), nullptr);
  // Inactive components are counted too, so the one left is Deck's and nothing of the ship lingers
  // unseen.
  EXPECT_EQ(world().findAll<Recorder>(true).size(), 1u);
}

// Polymorphic, in component creation order (not hierarchy order), live ones unless asked.
TEST_F(LifecycleTest, FindReturnsComponentsInCreationOrder) {
  defineWorld("Island", [](World& w) {
    Entity& first = w.createEntity("First");
    Entity& second = w.createEntity("Second");
    Entity& asleep = w.createEntity("Asleep");
    asleep.setActive(false);
    // Components go to First and Second in turns, so a walk through the hierarchy would give b, d,
    // a, e, c instead of the order of adding, b, a, d, e, c.
    addRecorder(first, "b").setEnabled(false);
    addRecorder(second, "a");
    addRecorder<SpecialRecorder>(first, "d");
    addRecorder(second, "e");
    addRecorder(asleep, "c");
  });
  load("Island");
  auto labels = [](const std::vector<Recorder*>& found) {
    Lines out;
    for (const Recorder* r : found) out.push_back(r->label);
    return out;
  };

  struct Case {
    bool includeInactive;
    Lines all;
    std::string first;
    std::string last;
  };
  // Live only leaves out b, which is disabled, and c, whose entity is inactive. With inactive ones
  // included, c is found although its create hook has not run.
  for (const Case& c :
       {Case{false, {"a", "d", "e"}, "a", "e"}, Case{true, {"b", "a", "d", "e", "c"}, "b", "c"}}) {
    SCOPED_TRACE(c.includeInactive ? "including inactive" : "live only");
    EXPECT_EQ(labels(world().findAll<Recorder>(c.includeInactive)), c.all);
    // The single searches must agree with the two ends of the full list under the same filter.
    EXPECT_EQ(world().findFirst<Recorder>(c.includeInactive)->label, c.first);
    EXPECT_EQ(world().findLast<Recorder>(c.includeInactive)->label, c.last);
    ASSERT_EQ(world().findAll<SpecialRecorder>(c.includeInactive).size(), 1u);
    EXPECT_EQ(world().findFirst<SpecialRecorder>(c.includeInactive)->label, "d");
  }
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  defineWorld("Island", [](World& w) {
    Recorder& thrower = addRecorder(w.createEntity("Thrower"));
    thrower.recordFrameHooks = true;
    // Throws once while the world loads and again in each update, so both the load and the frame
    // loop have to contain an exception.
    thrower.reaction = [](std::string_view hook) {
      if (hook == "enable" || hook == "update")
        throw std::runtime_error("broken " + std::string(hook));
    };
    addRecorder(w.createEntity("Bystander")).recordFrameHooks = true;
  });

  load("Island");
  frames(1);

  const Lines lines = journal.take();
  // One update comes from the frame that load() runs and one from frames(1). Bystander sits behind
  // Thrower in both, so two lines mean that the exception did not cut the loop short.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bystander:update"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Thrower:update"), 2)
      << "a component that threw still gets its hooks";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bystander:enable"), 1);
  // The enable hook threw, yet the component still counts as enabled and gets its start.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Thrower:start"), 1);
  // The log entry names the hook, the entity, the full component type and the exception's text.
  EXPECT_THAT(log.text(), HasSubstr("enable in Thrower.engine::test_support::Recorder: broken "
                                    "enable"));
  EXPECT_THAT(log.text(), HasSubstr("update in Thrower.engine::test_support::Recorder: broken "
                                    "update"));
}

// Both notices are delivered inside the call, with no frame run, and skip a disabled component as
// well as one on an inactive entity.
TEST_F(LifecycleTest, AppPauseAndFocusReachLiveComponentsOnly) {
  defineWorld("Island", [](World& w) {
    addRecorder(w.createEntity("Live"));
    addRecorder(w.createEntity("Off")).setEnabled(false);
    Entity& asleep = w.createEntity("Asleep");
    addRecorder(asleep);
    asleep.setActive(false);
  });
  load("Island");
  journal.take();

  runtime.appPause(true);
  runtime.appFocus(false);

  EXPECT_EQ(journal.take(), (Lines{"Live:appPause(true)", "Live:appFocus(false)"}));
}

}  // namespace
}  // namespace engine
