// An animator on an entity kept across a world load plays on in the next world from where it
// was, firing its clip events, without waiting for a disable and enable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animator_fixture.hpp"
#include "engine/animation/animation_world.hpp"
#include "engine/content/component_type_maker.hpp"

namespace engine::animation_test {
namespace {

using ::testing::ElementsAre;

// Whether the next world has animators of its own, so its animation phase exists before the
// kept one arrives, or is made for it.
class KeptAnimatorTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptAnimatorTest, PlaysOnInTheNextWorldAndFiresItsEventsEveryLoop) {
  const bool nextHasAnimators = GetParam();
  AnimatorState& swing = addState("Swing", 1.0f, true);
  addEvent(swing, 0.5f, "Hit");
  start();
  unit->keepAcrossLoads();
  defineWorld("Cave", [nextHasAnimators](World& cave) {
    if (nextHasAnimators) cave.createEntity("Bat").addComponent<Animator>();
  });

  step(0.25f);
  runtime.loadWorld("Cave");
  step(0.25f);  // the swap comes at the end of this frame, which still plays in the stage
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "[Cave started]"));
  ASSERT_EQ(&animator->world(), runtime.world());

  step(0.25f, 4);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 1.5) << "it goes on from where it was, not the entry";
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit"));
  EXPECT_EQ(world().system<AnimationWorld>().animatorCount(), nextHasAnimators ? 2u : 1u);

  // Once in, it leaves and rejoins the next world's phase like any of its own animators.
  animator->setEnabled(false);
  step(0.25f, 4);
  animator->setEnabled(true);
  step(0.25f, 4);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 2.5);
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit"));
}

INSTANTIATE_TEST_SUITE_P(NextWorld, KeptAnimatorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithAnimators" : "Empty"; });

}  // namespace
}  // namespace engine::animation_test
