// The end of a location's opening animation: the location is done, every location hears of it,
// and only the spawning one brings the hero in.
#include <gtest/gtest.h>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_main.hpp"

namespace {

class OpeningLocation : public LocationMain {
 public:
  // Hands the location itself and its opening over as its item list. The test sets nothing on the
  // relay, so this list is the only link it spells out.
  void setUp(engine::Entity& opening, bool spawns) {
    _scriptOnObjects = {&entity(), &opening};
    _isSpawnPlayer = spawns;
  }
};

struct Counter {
  int count = 0;
  void on() { ++count; }
};

class LocationSpawnTest : public unit_test_support::UnitWorldTest,
                          public ::testing::WithParamInterface<bool> {
 protected:
  // Subscribed in the constructor, before the test body starts the world, so events raised during
  // startup are counted too. The destructor undoes both, since the static events would otherwise
  // keep pointers to destroyed counters.
  LocationSpawnTest() {
    EventManager::OnSpawnPlayer.subscribe(&spawns, &Counter::on);
    EventManager::OnEndAnimationInLocation.subscribe(&endings, &Counter::on);
  }
  ~LocationSpawnTest() override {
    EventManager::OnSpawnPlayer.unsubscribe(&spawns, &Counter::on);
    EventManager::OnEndAnimationInLocation.unsubscribe(&endings, &Counter::on);
  }

  Counter spawns;
  Counter endings;
};

TEST_P(LocationSpawnTest, TheOpeningsEndFinishesTheLocationAndSpawnsTheHeroOnlyWhereAsked) {
  const bool spawning = GetParam();
  OpeningLocation* location = nullptr;
  LocationAnimationEvent* relay = nullptr;
  startWorld([&](engine::World& world) {
    engine::Entity& root = world.createEntity("Harbor");
    engine::Entity& opening = world.createEntity("Opening", &root);
    location = &root.addComponent<OpeningLocation>();
    relay = &opening.addComponent<LocationAnimationEvent>();
    location->setUp(opening, spawning);
  });
  // Starting the world must not bring the hero in, even where the spawn flag is set.
  EXPECT_EQ(spawns.count, 0);

  relay->EndAnimation();

  EXPECT_EQ(location->typeState(), TypeState::die);
  // Checked for both parameter values: the ending is announced once whether or not a hero spawns.
  EXPECT_EQ(endings.count, 1);
  EXPECT_EQ(spawns.count, spawning ? 1 : 0);

  // A location switched off no longer hears its opening.
  location->setEnabled(false);
  // The ending count staying at 1 shows that the second call no longer reaches the disabled
  // location.
  relay->EndAnimation();
  EXPECT_EQ(endings.count, 1);
}

INSTANTIATE_TEST_SUITE_P(SpawnFlag, LocationSpawnTest, ::testing::Bool());

}  // namespace
