// Frame phases keep their order and their "live and started" rule while components come and go
// around thousands of idle ones, and the world lists the transforms that moved, each once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Lines = std::vector<std::string>;

// Overrides no per-frame hook: it leaves every phase after its first frame.
class Idle : public Component {};

class FramePhasesTest : public test_support::RuntimeFixture {
 protected:
  // The frame hooks of one frame, in the order they ran.
  Lines frameHooks() {
    frames(1);
    Lines found;
    for (const std::string& line : journal.take()) {
      if (line.ends_with("pdate")) found.push_back(line);
    }
    return found;
  }
};

TEST_F(FramePhasesTest, TogglingKeepsEachComponentsPlaceInEveryPhase) {
  defineWorld("Island", [](World& w) {
    // Idle components between the recorders, so the recorders' places are not the list's ends.
    const std::pair<const char*, int> recorders[] = {{"A", 2}, {"B", -1}, {"C", 2}, {"D", 0}};
    for (const auto& [name, key] : recorders) {
      w.createEntity(std::string("Idle") + name).addComponent<Idle>();
      Entity& e = w.createEntity(name);
      Recorder& r = addRecorder(e);
      r.lateOrder = key;
      r.recordFrameHooks = true;
    }
  });
  load("Island");
  journal.take();

  component("B").setEnabled(false);
  entity("C").setActive(false);
  EXPECT_EQ(frameHooks(), (Lines{"A:fixedUpdate", "D:fixedUpdate", "A:update", "D:update",
                                 "D:lateUpdate", "A:lateUpdate"}));

  component("B").setEnabled(true);
  entity("C").setActive(true);
  EXPECT_EQ(frameHooks(), (Lines{"A:fixedUpdate", "B:fixedUpdate", "C:fixedUpdate", "D:fixedUpdate",
                                 "A:update", "B:update", "C:update", "D:update", "B:lateUpdate",
                                 "D:lateUpdate", "A:lateUpdate", "C:lateUpdate"}));
}

// A component switched by an earlier one in the same loop is seen in its new state at once, as
// when the loop read every component's flags.
TEST_F(FramePhasesTest, ASwitchMadeDuringALoopCountsForTheRestOfThatLoop) {
  defineWorld("Island", [](World& w) {
    for (const char* name : {"Switcher", "Sleeper", "Doomed"}) {
      addRecorder(w.createEntity(name)).recordFrameHooks = true;
    }
  });
  load("Island");
  component("Sleeper").setEnabled(false);
  frames(1);
  journal.take();
  component("Switcher").reaction = [&, turn = 0](std::string_view hook) mutable {
    if (hook != "update" || turn++ != 0) return;
    component("Sleeper").setEnabled(true);  // started before: it runs in this very loop
    component("Doomed").setEnabled(false);
  };

  EXPECT_EQ(frameHooks(), (Lines{"Switcher:fixedUpdate", "Doomed:fixedUpdate", "Switcher:update",
                                 "Sleeper:update", "Switcher:lateUpdate", "Sleeper:lateUpdate"}));
}

// Destroying most of a crowd leaves holes that are squeezed out between frames: the survivors keep
// their order and the destroyed are never called again, whatever the key of their late update.
TEST_F(FramePhasesTest, SurvivorsOfAMassDestructionKeepTheirOrder) {
  defineWorld("Island", [](World& w) {
    for (int i = 0; i < 12; ++i) {
      w.createEntity("Idle").addComponent<Idle>();
      Recorder& r = addRecorder(w.createEntity("R" + std::to_string(i)));
      r.lateOrder = i % 3;
    }
  });
  load("Island");
  frames(1);
  for (int i = 0; i < 12; ++i) {
    if (i % 4 != 1) entity("R" + std::to_string(i)).destroy();
  }
  frames(1);
  for (Recorder* r : world().findAll<Recorder>()) r->recordFrameHooks = true;
  journal.take();

  // R1 (key 1), R5 (key 2), R9 (key 0).
  EXPECT_EQ(frameHooks(),
            (Lines{"R1:fixedUpdate", "R5:fixedUpdate", "R9:fixedUpdate", "R1:update", "R5:update",
                   "R9:update", "R9:lateUpdate", "R1:lateUpdate", "R5:lateUpdate"}));
}

TEST_F(FramePhasesTest, AKeptComponentRunsInTheNextWorldAfterItsOwnAndCanBeToggledThere) {
  defineWorld("Island", [](World& w) {
    Entity& hero = w.createEntity("Hero");
    addRecorder(hero).recordFrameHooks = true;
    hero.keepAcrossLoads();
  });
  defineWorld("Cave", [](World& w) { addRecorder(w.createEntity("Bat")).recordFrameHooks = true; });
  load("Island");
  runtime.loadWorld("Cave");
  frames(2);
  journal.take();
  EXPECT_EQ(frameHooks(), (Lines{"Bat:fixedUpdate", "Hero:fixedUpdate", "Bat:update", "Hero:update",
                                 "Bat:lateUpdate", "Hero:lateUpdate"}));

  component("Hero").setEnabled(false);
  EXPECT_EQ(frameHooks(), (Lines{"Bat:fixedUpdate", "Bat:update", "Bat:lateUpdate"}));
  component("Hero").setEnabled(true);
  EXPECT_EQ(frameHooks(), (Lines{"Bat:fixedUpdate", "Hero:fixedUpdate", "Bat:update", "Hero:update",
                                 "Bat:lateUpdate", "Hero:lateUpdate"}));
}

class MovedTransformsTest : public test_support::RuntimeFixture {
 protected:
  MovedTransformsTest() {
    defineWorld("Island", [](World&) {});
    load("Island");
  }

  std::vector<std::string> taken() {
    std::vector<std::string> names;
    world().takeMovedTransforms([&](Transform& t) { names.push_back(t.entity().name()); });
    return names;
  }
};

TEST_F(MovedTransformsTest, EveryKindOfChangeListsTheTransformOnceUntilTaken) {
  Entity& post = world().createEntity("Post");
  Entity& a = world().createEntity("A");
  Entity& b = world().createEntity("B");
  Entity& c = world().createEntity("C");
  Entity& d = world().createEntity("D");
  world().createEntity("Still");
  taken();

  a.transform().setLocalPosition({1, 0, 0});
  a.transform().setPosition({2, 0, 0});
  b.transform().setLocalEulerAngles({0, 90, 0});
  c.transform().setLocalScale({2, 2, 2});
  d.transform().setParent(&post.transform());
  EXPECT_THAT(taken(), UnorderedElementsAre("A", "B", "C", "D"));
  EXPECT_THAT(taken(), IsEmpty());

  a.transform().translate({0, 1, 0});
  EXPECT_THAT(taken(), ElementsAre("A"));
}

TEST_F(MovedTransformsTest, ADestroyedEntityLeavesTheListAndTheOthersStay) {
  std::vector<Entity*> movers;
  for (const char* name : {"A", "B", "C", "D"}) movers.push_back(&world().createEntity(name));
  Entity& child = world().createEntity("Child", movers[1]);
  taken();
  for (Entity* e : movers) e->transform().setLocalPosition({1, 2, 3});
  child.transform().setLocalPosition({0, 1, 0});

  movers[1]->destroy();  // and its child with it
  movers[0]->destroy();
  frames(1);
  EXPECT_THAT(taken(), UnorderedElementsAre("C", "D"));
}

TEST_F(MovedTransformsTest, AKeptEntityIsListedInTheNextWorldOnlyWhenItMovesThere) {
  Entity& hero = world().createEntity("Hero");
  hero.keepAcrossLoads();
  hero.transform().setLocalPosition({5, 0, 0});  // moved, never taken in this world
  defineWorld("Cave", [](World&) {});
  runtime.loadWorld("Cave");
  frames(1);
  EXPECT_THAT(taken(), IsEmpty());

  world().findEntity("Hero")->transform().setLocalPosition({6, 0, 0});
  EXPECT_THAT(taken(), ElementsAre("Hero"));
}

}  // namespace
}  // namespace engine
