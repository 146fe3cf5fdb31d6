/*
 * Checks a unit's health: filling it from the configuration, refilling it when the visual is
 * shown, and the rules for damage, healing, immortality and damage over time. The fixture builds
 * one unit with a model and a body, with the health on the body wired to the unit's main
 * component. Showing or hiding goes through the main component to the visual, whose event the
 * health listens to. The parameterised test at the end sets health, immortality and life directly,
 * then makes a single change.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/units/health.hpp"
#include "game/units/visual.hpp"

namespace {

using unit_test_support::TestConfig;
using unit_test_support::TestMain;

// Counts the damage-over-time routines that were started, handing each to the base routine.
class CountingHealth : public BaseUnitComponent::Health {
 public:
  using Health::_baseUnitComponent;
  int routineStarts = 0;

  bool damageOverTimeRunning() const { return _isDamageOverTime; }

 protected:
  // A plain function rather than a coroutine, so the count rises when the routine is asked for and
  // not when it first runs.
  engine::Routine DamageOverTimeRoutine(float damage, float interval, float duration) override {
    ++routineStarts;
    return Health::DamageOverTimeRoutine(damage, interval, duration);
  }
};

// A unit whose first child is its visible model and whose health sits on a second child, both
// listed as parts.
class UnitHealthTest : public unit_test_support::UnitWorldTest {
 protected:
  static constexpr int kMaxHealth = 40;

  // The configuration is filled before the world starts, because health is read from it during
  // start-up.
  void SetUp() override {
    config.maxHealth = kMaxHealth;
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Unit");
      main = &root.addComponent<TestMain>();
      main->setBaseUnitConfigSO(&config);
      model = &world.createEntity("Model", &root);
      visual = &model->addComponent<BaseUnitComponent::Visual>();
      body = &world.createEntity("Body", &root);
      health = &body->addComponent<CountingHealth>();
      // Wired by hand, as the health sits on a child and not on the entity that has the main
      // component.
      health->_baseUnitComponent = main;
      main->setParts({body, model});
    });
  }

  TestConfig config;
  TestMain* main = nullptr;
  engine::Entity* model = nullptr;
  engine::Entity* body = nullptr;
  BaseUnitComponent::Visual* visual = nullptr;
  CountingHealth* health = nullptr;
};

TEST_F(UnitHealthTest, FirstFrameFillsHealthFromTheUnitsConfiguration) {
  EXPECT_FLOAT_EQ(health->maxHealth(), kMaxHealth);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth);
}

// The 7 differs from both zero and the maximum, so a refill on hiding, or a missing one on
// showing, would be seen.
TEST_F(UnitHealthTest, ShowingTheVisualAgainRefillsHealth) {
  health->setHealth(7.0f);

  main->ActiveVisual(false);
  EXPECT_FLOAT_EQ(health->health(), 7.0f) << "hiding the visual leaves health alone";

  main->ActiveVisual(true);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth);
}

TEST_F(UnitHealthTest, DestroyedHealthStopsListeningToTheVisual) {
  // Without this check, the empty list at the end would also pass if the health had never
  // subscribed.
  ASSERT_EQ(visual->onActiveVisual.size(), 1u);

  body->destroy();
  frames(1);

  EXPECT_TRUE(visual->onActiveVisual.empty());
}

// The second argument is added to the first: 40 - (10 + 5) = 25, then 25 - (10 + 0) = 15.
TEST_F(UnitHealthTest, TakeDamageAddsTheCriticalDamage) {
  health->TakeDamage(10.0f, 5.0f);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth - 15.0f);

  health->TakeDamage(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth - 25.0f);
}

TEST_F(UnitHealthTest, ImmortalityBlocksDamageUntilItIsTurnedOff) {
  health->ActiveImmortality(true);
  health->TakeDamage(10.0f, 5.0f);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth);

  // The hit blocked before is not made up for later: the next one takes 15 from a full 40.
  health->ActiveImmortality(false);
  health->TakeDamage(10.0f, 5.0f);
  EXPECT_FLOAT_EQ(health->health(), kMaxHealth - 15.0f);
}

TEST_F(UnitHealthTest, SecondDamageOverTimeWhileOneRunsIsIgnored) {
  health->DamageOverTime(2.0f, 0.5f, 3.0f);
  EXPECT_EQ(health->routineStarts, 1);
  EXPECT_TRUE(health->damageOverTimeRunning());

  health->DamageOverTime(2.0f, 0.5f, 3.0f);
  EXPECT_EQ(health->routineStarts, 1);

  // The base routine ends after a frame but never lowers the flag; kinds that deal the damage do.
  frames(3);
  // The flag is still up three frames later, so this third call is turned away just like the
  // second.
  health->DamageOverTime(2.0f, 0.5f, 3.0f);
  EXPECT_EQ(health->routineStarts, 1);
  EXPECT_TRUE(health->damageOverTimeRunning());
}

enum class Change { add, remove };

// The state before the change, the change itself and the health expected after it. `amount` is
// positive for both kinds; `change` gives the direction.
struct HealthChangeCase {
  const char* name;
  Change change;
  float health;
  bool immortal;
  bool lifing;
  float amount;
  float expected;
};

void PrintTo(const HealthChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class UnitHealthChangeTest : public UnitHealthTest,
                             public ::testing::WithParamInterface<HealthChangeCase> {};

TEST_P(UnitHealthChangeTest, ChangesHealthOnlyWhenAllowed) {
  const HealthChangeCase& c = GetParam();
  // Set after the world's start-up, which would otherwise fill health to 40 and hide the case's
  // own value.
  health->setHealth(c.health);
  health->ActiveImmortality(c.immortal);
  health->setIsLifing(c.lifing);

  if (c.change == Change::add) {
    health->AddHealth(c.amount);
  } else {
    health->RemoveHealth(c.amount);
  }

  EXPECT_FLOAT_EQ(health->health(), c.expected);
  EXPECT_FLOAT_EQ(health->maxHealth(), kMaxHealth);
}

// The checks look at health before the change and do not limit the result. Removing 15 from 5 is
// allowed because 5 is above zero, and ends at -10. Adding 5 to 38 is allowed because 38 is below
// 40, and ends at 43. Adding at exactly 40 or removing at exactly 0 does nothing. Immortality
// stops removal but not healing, while a dead unit takes neither.
INSTANTIATE_TEST_SUITE_P(
    Amounts, UnitHealthChangeTest,
    ::testing::Values(
        HealthChangeCase{"RemoveFromLivingUnit", Change::remove, 40, false, true, 15, 25},
        HealthChangeCase{"RemoveAtZeroHealthChangesNothing", Change::remove, 0, false, true, 15, 0},
        HealthChangeCase{"RemoveWhileImmortalChangesNothing", Change::remove, 40, true, true, 15,
                         40},
        HealthChangeCase{"RemoveFromDeadUnitChangesNothing", Change::remove, 40, false, false, 15,
                         40},
        HealthChangeCase{"RemoveIsNotClampedAtZero", Change::remove, 5, false, true, 15, -10},
        HealthChangeCase{"AddBelowMaximum", Change::add, 20, false, true, 5, 25},
        HealthChangeCase{"AddAtMaximumChangesNothing", Change::add, 40, false, true, 5, 40},
        HealthChangeCase{"AddIsNotCappedByTheBase", Change::add, 38, false, true, 5, 43},
        HealthChangeCase{"AddToDeadUnitChangesNothing", Change::add, 20, false, false, 5, 20},
        HealthChangeCase{"AddWhileImmortalStillHeals", Change::add, 20, true, true, 5, 25}),
    [](const ::testing::TestParamInfo<HealthChangeCase>& info) { return info.param.name; });

}  // namespace
