// Loading worlds through the runtime: when the swap happens, what the old world's components see,
// and what an entity kept across loads keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Recorder;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// Something each world binds its own instance of.
struct Harbour {
  // Tests compare Harbour objects by address, so the name only tells them apart for a reader.
  std::string name;
};

// State that must survive a load: an injected dependency, a counter and a running routine.
class Lighthouse : public Recorder {
 public:
  Harbour* harbour = nullptr;
  int flashes = 0;

  // Appends the injected field to the inherited list; without the tuple_cat, the fields Recorder
  // declares would drop out of this component's list.
  static constexpr auto fields() {
    return std::tuple_cat(Recorder::fields(),
                          std::tuple{injected("harbour", &Lighthouse::harbour)});
  }
  // Lists horn under the name "Horn", the string the kept-entity test passes to invoke.
  static constexpr auto methods() { return std::tuple{method("Horn", &Lighthouse::horn)}; }

  // Never finishes by itself. It counts before it suspends, so flashes grows by one per resume and
  // shows how many frames the routine has lived through.
  Routine flash() {
    for (;;) {
      ++flashes;
      co_await NextFrame{};
    }
  }

 private:
  // Reads the world's name when the call fires, not when it was scheduled, so the noted line shows
  // which world the entity was in by then.
  void horn() { note("horn in " + world().name()); }
};

// Island holds one entity for each teardown case: enabled, disabled component, inactive entity,
// and kept with a child. Cave holds a single recorder, so the lines of the new world are easy to
// tell apart.
class WorldLoadTest : public test_support::RuntimeFixture {
 protected:
  WorldLoadTest() {
    defineWorld("Island", [this](World& w) {
      w.container().bind(&island);
      Recorder& hero = addRecorder(w.createEntity("Hero"));
      hero.reaction = [this, owner = &hero](std::string_view hook) {
        if (hook == "update" && loadFromUpdate) {
          // Cleared before the request, so later updates do not ask for the load again.
          loadFromUpdate = false;
          owner->world().runtime().loadWorld("Cave");
          // Read straight after the request, to show that the current world has not changed yet.
          seenAfterTheCall = runtime.world()->name();
        }
      };
      addRecorder(w.createEntity("Sea"));
      // A disabled component: on teardown it logs a destroy but no disable.
      addRecorder(w.createEntity("Reef")).setEnabled(false);
      // An inactive entity: its recorder adds no line to any of the teardown lists below.
      Entity& wreck = w.createEntity("Wreck");
      wreck.setActive(false);
      addRecorder(wreck);

      Entity& keeper = w.createEntity("Keeper");
      Lighthouse& light = addRecorder<Lighthouse>(keeper);
      // Marked from its creation hook, as game components do it.
      light.reaction = [owner = &light](std::string_view hook) {
        if (hook == "create") owner->entity().keepAcrossLoads();
      };
      // Not marked itself; it survives the load as a child of Keeper.
      addRecorder(w.createEntity("Lamp", &keeper));
    });
    defineWorld("Cave", [this](World& w) {
      w.container().bind(&cave);
      addRecorder(w.createEntity("Bat"));
    });
  }

  Harbour island{"island"};
  Harbour cave{"cave"};
  bool loadFromUpdate = false;
  std::string seenAfterTheCall;
};

TEST_F(WorldLoadTest, TheOldWorldFinishesItsFrameThenIsTornDownBeforeTheNewOneStarts) {
  load("Island");
  // Drops the lines logged while loading, so the next take holds just what the test causes.
  journal.take();
  component("Hero").recordFrameHooks = true;
  loadFromUpdate = true;

  frames(1);

  EXPECT_EQ(seenAfterTheCall, "Island") << "loading is asynchronous";
  // The frame runs through lateUpdate although the load was requested in update. Then all disables
  // come before the first destroy, each group in creation order. Keeper and Lamp are absent
  // because they are kept.
  EXPECT_EQ(journal.take(), (Lines{"Hero:fixedUpdate", "Hero:update", "Hero:lateUpdate",
                                   "Hero:disable", "Sea:disable", "Hero:destroy", "Sea:destroy",
                                   "Reef:destroy", "Bat:create", "Bat:enable", "[Cave started]"}));
  EXPECT_EQ(world().name(), "Cave");
  EXPECT_EQ(world().findEntity("Hero"), nullptr);

  // Bat was created and enabled at the end of the previous frame, so its start waits for this one.
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"Bat:start"});
}

TEST_F(WorldLoadTest, AKeptEntityKeepsItsStateAndIsNeitherReinjectedNorRecreated) {
  load("Island");
  Lighthouse& light = component<Lighthouse>("Keeper");
  light.startRoutine(light.flash());
  // The delay has to outlast both this frame and the one that swaps worlds, so that the call is
  // still pending when Cave takes over.
  light.invoke("Horn", 0.75f);
  frames(1);
  const int flashesBefore = light.flashes;
  journal.take();

  runtime.loadWorld("Cave");
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"Hero:disable", "Sea:disable", "Hero:destroy", "Sea:destroy",
                                   "Reef:destroy", "Bat:create", "Bat:enable", "[Cave started]"}));

  EXPECT_EQ(world().findEntity("Keeper/Lamp"), &component("Keeper/Lamp").entity());
  EXPECT_EQ(world().findFirst<Lighthouse>(), &light);
  EXPECT_EQ(&light.world(), &world());
  // Cave binds its own Harbour, so a second injection would have changed this pointer to &cave.
  EXPECT_EQ(light.harbour, &island);
  EXPECT_TRUE(light.isActiveAndEnabled());

  frames(2);
  EXPECT_EQ(journal.take(), (Lines{"Bat:start", "Keeper:horn in Cave"}));
  // One resume in the frame that swaps the worlds and two in the frames after it make three.
  EXPECT_EQ(light.flashes, flashesBefore + 3) << "its routine runs on in the new world";
}

TEST_F(WorldLoadTest, AnUnknownWorldIsLoggedAndTheCurrentOneStays) {
  World& first = load("Island");
  journal.take();

  runtime.loadWorld("Atlantis");
  frames(1);

  EXPECT_EQ(&world(), &first);
  // The failed request is dropped rather than retried on every later frame.
  EXPECT_FALSE(runtime.pendingWorld().has_value());
  EXPECT_EQ(journal.take(), Lines{});
  EXPECT_THAT(log.text(), HasSubstr("no world named 'Atlantis'"));
}

TEST_F(WorldLoadTest, ShuttingDownDisablesThenDestroysEverythingKeptEntitiesToo) {
  {
    // A second runtime over the same world definitions; leaving the block destroys it, and that
    // shutdown is what the test observes.
    Runtime shortLived(worlds, Services{});
    shortLived.loadWorld("Island");
    // The load takes effect during a frame, so without this call there would be no world to shut
    // down.
    shortLived.frame(kFrame);
    journal.take();
  }
  // Kept entities follow the world's own ones in both phases, and no destroy comes before the last
  // disable.
  EXPECT_EQ(journal.take(),
            (Lines{"Hero:disable", "Sea:disable", "Keeper:disable", "Lamp:disable", "Hero:destroy",
                   "Sea:destroy", "Reef:destroy", "Keeper:destroy", "Lamp:destroy"}));
}

}  // namespace
}  // namespace engine
