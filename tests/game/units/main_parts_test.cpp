/*
 * Checks two services of a unit's main component: finding a component through its list of parts,
 * and switching the visible model on and off. The lookup tests build one unit with several
 * candidates, give the main component a different list in each case and compare which health comes
 * back. The visual tests build units with and without children and check which entities change
 * their active state.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/units/control.hpp"
#include "game/units/health.hpp"
#include "game/units/unit_interfaces.hpp"

namespace {

using unit_test_support::TestMain;

// A kind's own health, so lookups by the base class or the interface have to see through it.
class KindHealth : public BaseUnitComponent::Health {};

// The values index both arrays below, and kPartCount is their size. The enum is unscoped so that a
// part also converts to the int in LookupCase::expected.
enum Part { plain, first, second, kPartCount };

struct LookupCase {
  const char* name;
  std::vector<Part> list;
  int expected;  // index of the part whose health is found, -1 for none
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

// The unit's own entity carries a health too, which only the list can make visible.
class UnitPartLookupTest : public unit_test_support::UnitWorldTest,
                           public ::testing::WithParamInterface<LookupCase> {
 protected:
  // Leaves the parts list unset, as each case sets its own. No health is stored for `plain`, so
  // its slot stays null.
  void SetUp() override {
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Unit");
      main = &root.addComponent<TestMain>();
      root.addComponent<KindHealth>();
      parts[plain] = &world.createEntity("Plain", &root);
      parts[plain]->addComponent<BaseUnitComponent::Control>();
      parts[first] = &world.createEntity("First", &root);
      healths[first] = &parts[first]->addComponent<KindHealth>();
      parts[second] = &world.createEntity("Second", &root);
      // A second component on the same entity makes the lookup tell components apart by type, and
      // not take whatever the entity holds.
      parts[second]->addComponent<BaseUnitComponent::Control>();
      healths[second] = &parts[second]->addComponent<KindHealth>();
    });
  }

  TestMain* main = nullptr;
  std::array<engine::Entity*, kPartCount> parts{};
  std::array<BaseUnitComponent::Health*, kPartCount> healths{};
};

// Asks for the same part by base class and by interface, though the component was added as
// KindHealth. Converting `expected` to IHealth keeps null as null, so the cases that find nothing
// go through the same two checks.
TEST_P(UnitPartLookupTest, GetComponentFromItem) {
  const LookupCase& c = GetParam();
  std::vector<engine::Entity*> list;
  for (Part part : c.list) list.push_back(parts[part]);
  main->setParts(list);

  BaseUnitComponent::Health* expected = c.expected < 0 ? nullptr : healths[c.expected];
  EXPECT_EQ(main->GetComponentFromItem<BaseUnitComponent::Health>(), expected);
  EXPECT_EQ(main->GetComponentFromItem<IHealth>(), static_cast<IHealth*>(expected));
}

// For {second, first} the answer is `second`, although `first` was created earlier. For {plain,
// second} the search passes over the entity without a health and goes on.
INSTANTIATE_TEST_SUITE_P(
    Lists, UnitPartLookupTest,
    ::testing::Values(LookupCase{"EmptyListFindsNone", {}, -1},
                      LookupCase{"NoListedEntityCarriesOne", {plain}, -1},
                      LookupCase{"EarliestListedEntityWins", {plain, first, second}, first},
                      LookupCase{"ListOrderBeatsCreationOrder", {second, first}, second},
                      LookupCase{"SkipsEntitiesWithoutOne", {plain, second}, second}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

class UnitVisualTest : public unit_test_support::UnitWorldTest {};

// The other child and the root have to stay active. If the root went off, the main component would
// be disabled along with its model.
TEST_F(UnitVisualTest, ActiveVisualTogglesOnlyTheFirstChild) {
  TestMain* main = nullptr;
  engine::Entity* model = nullptr;
  engine::Entity* other = nullptr;
  startWorld([&](engine::World& world) {
    engine::Entity& root = world.createEntity("Unit");
    main = &root.addComponent<TestMain>();
    model = &world.createEntity("Model", &root);
    world.createEntity("ModelPart", model);
    other = &world.createEntity("Other", &root);
  });
  engine::Entity& root = main->entity();

  main->ActiveVisual(false);
  EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(root.activeSelf());
  EXPECT_TRUE(main->isActiveAndEnabled());

  main->ActiveVisual(true);
  EXPECT_TRUE(model->activeSelf());
  // The model's own child was never switched itself; it comes back because its parent did.
  EXPECT_TRUE(model->child(0)->activeInHierarchy());
  EXPECT_TRUE(other->activeSelf());
}

// With no first child there is nothing to switch, and the call must not fall back to the unit's
// own entity.
TEST_F(UnitVisualTest, ActiveVisualOnAUnitWithoutChildrenLeavesItAlone) {
  TestMain* main = nullptr;
  startWorld(
      [&](engine::World& world) { main = &world.createEntity("Unit").addComponent<TestMain>(); });

  main->ActiveVisual(false);
  EXPECT_TRUE(main->entity().activeSelf());
  EXPECT_TRUE(main->isActiveAndEnabled());
}

}  // namespace
