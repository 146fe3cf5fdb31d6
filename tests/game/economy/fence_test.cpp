// A fence opens when its guard dies, and not before.
#include <gtest/gtest.h>

#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/world.hpp"
#include "game/economy/fence.hpp"

namespace {

// Lets a test set the guard from code, since _enemyMain is out of reach from outside the class.
class GuardedFence : public Fence {
 public:
  void guardedBy(BaseUnitComponent::Main& guard) { _enemyMain = &guard; }
};

class FenceTest : public unit_test_support::UnitWorldTest {};

TEST_F(FenceTest, TheGateOpensWhenItsGuardDies) {
  unit_test_support::TestMain* guard = nullptr;
  engine::Animator* gate = nullptr;
  startWorld([&](engine::World& world) {
    guard = &world.createEntity("Guard").addComponent<unit_test_support::TestMain>();
    engine::Entity& fence = world.createEntity("Fence");
    gate = &fence.addComponent<engine::Animator>();
    gate->addParameter({"Open", engine::AnimatorParameterType::trigger, 0.0f});
    // The guard is set while the world is still being built. The fence keeps a plain pointer to it
    // and does not own it.
    fence.addComponent<GuardedFence>().guardedBy(*guard);
  });
  // Two changes that are not a death come first, so a fence that opened on just any change of
  // state would fail here.
  guard->ChangeState(TypeState::attack);
  guard->ChangeState(TypeState::idle);
  EXPECT_FALSE(gate->triggerSet("Open"));
  guard->ChangeState(TypeState::die);
  EXPECT_TRUE(gate->triggerSet("Open"));
}

}  // namespace
