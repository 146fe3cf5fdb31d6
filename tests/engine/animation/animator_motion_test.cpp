// What an animator moves: root motion on its own entity (never the unit above it, and only while
// switched on) and pose channels on named children.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

#include "animator_fixture.hpp"
#include "engine/core/euler.hpp"

namespace engine::animation_test {
namespace {

using ::testing::HasSubstr;

::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected) {
  // Compares each component with an absolute tolerance, since turning a displacement by a
  // quaternion leaves rounding errors. On failure both vectors are printed, which a bare boolean
  // would not give.
  if (glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class RootMotionTest : public AnimatorTest {
 protected:
  // The unit stands at (10, 0, 0); its model is turned a quarter to the right, so the clip's
  // forward displacement goes along +x in the world.
  void stage() {
    // Only stores the callback, which the world's definition runs at load, so stage() has to be
    // called before start().
    prepare = [this](World&) {
      unit->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
      model->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    };
  }
};

TEST_F(RootMotionTest, MovesTheAnimatorsOwnEntityAlongItsFacingAndNeverTheUnit) {
  stage();
  AnimatorState& run = addState("Run", 1.0f, true);
  run.clip.rootMotion = {0.0f, 0.0f, 2.0f};
  start();
  animator->setApplyRootMotion(true);

  // 1.5 s at 2 units per one-second loop is 3 units. The clip's +z becomes +x through the model's
  // turn, giving 10 + 3 = 13 in the world.
  step(0.25f, 6);  // a loop and a half

  EXPECT_TRUE(near(model->transform().position(), {13.0f, 0.0f, 0.0f}));
  // The local position tells the two entities apart: had the unit been moved instead, the world
  // position would match but this would still be zero.
  EXPECT_TRUE(near(model->transform().localPosition(), {3.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(near(unit->transform().position(), {10.0f, 0.0f, 0.0f}));
}

TEST_F(RootMotionTest, WhileOffTheAnimatorLeavesItsEntityToTheGame) {
  stage();
  AnimatorState& run = addState("Run", 1.0f, true);
  run.clip.rootMotion = {0.0f, 0.0f, 2.0f};
  // Gives the animator a child to pose, so it has work to do while the model itself must stay
  // untouched.
  run.clip.channels.push_back(PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {1, 1, 1}}}});
  start();

  // The hero's control code turns and places the model itself every frame.
  model->transform().setLocalPosition({0.0f, 5.0f, 0.0f});
  model->transform().setLocalEulerAngles({0.0f, 45.0f, 0.0f});
  const glm::quat turned = model->transform().localRotation();
  step(0.25f, 4);
  // Compared exactly, without near(): a transform that nobody writes to keeps its very bits.
  EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(model->transform().localRotation(), turned);
  EXPECT_EQ(model->transform().localScale(), glm::vec3(1.0f));

  // Switched on for half a second: only that stretch moves it.
  animator->setApplyRootMotion(true);
  step(0.25f, 2);
  animator->setApplyRootMotion(false);
  step(0.25f, 2);
  // The displacement follows the facing the game gave the model, about (0.707, 0, 0.707). Half a
  // second at 2 units per second is one such length; the second played while root motion was off
  // is not made up, or it would be three.
  const glm::vec3 forward = math::fromEuler({0.0f, 45.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(near(model->transform().localPosition(), glm::vec3(0.0f, 5.0f, 0.0f) + forward));
}

struct KeyedCase {
  const char* name;
  bool loop;
  int frames;  // of 0.25 s
  // Expected local z at the end. These cases do not call stage(), so the model is unturned and the
  // clip's forward is plain +z.
  float distance;
};

class KeyedRootMotionTest : public RootMotionTest,
                            public ::testing::WithParamInterface<KeyedCase> {};

// A lunge: 3 units in the first half of the clip, 1 in the second.
TEST_P(KeyedRootMotionTest, FollowsTheKeysAndCountsWholeLoops) {
  const KeyedCase& c = GetParam();
  AnimatorState& lunge = addState("Lunge", 1.0f, c.loop);
  // Keys hold the displacement since the clip's start, not the part added by each stretch. The
  // halves differ so that spreading the total evenly would show: a quarter of the way in would
  // give 1 instead of 1.5.
  lunge.clip.rootMotionKeys = {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 3}}, {1.0f, {0, 0, 4}}};
  start();
  animator->setApplyRootMotion(true);

  step(0.25f, c.frames);

  EXPECT_TRUE(near(model->transform().localPosition(), {0.0f, 0.0f, c.distance}));
}

// At 0.25 s the lunge is halfway to the key of 3, so 1.5; at 0.75 s it is halfway from 3 to 4, so
// 3.5. Without looping, 2 s stays at the last key, 4. With looping, 2.25 s is two whole loops of 4
// plus 1.5, so 9.5.
INSTANTIATE_TEST_SUITE_P(Clips, KeyedRootMotionTest,
                         ::testing::Values(KeyedCase{"QuarterWay", false, 1, 1.5f},
                                           KeyedCase{"ThreeQuarters", false, 3, 3.5f},
                                           KeyedCase{"HeldAfterTheEnd", false, 8, 4.0f},
                                           KeyedCase{"TwoLoopsAndAQuarter", true, 9, 9.5f}),
                         [](const ::testing::TestParamInfo<KeyedCase>& info) {
                           // GoogleTest builds the test's name from this, so case names must be
                           // unique and made of letters and digits only.
                           return info.param.name;
                         });

TEST_F(RootMotionTest, AnEventThatSwitchesRootMotionOffStopsItThereInTheSameStep) {
  AnimatorState& death = addState("Death", 0.25f);
  death.clip.rootMotion = {0.0f, -1.0f, 0.0f};
  addEvent(death, 0.125f, "End");
  start();
  animator->setApplyRootMotion(true);
  // The event lies halfway through the step, so the displacement up to it, half of -1, must
  // already be applied when the reaction runs.
  events->reaction = [this](std::string_view) {
    // The end of a death: root motion off and the model put back.
    EXPECT_TRUE(near(model->transform().localPosition(), {0.0f, -0.5f, 0.0f}));
    animator->setApplyRootMotion(false);
    model->transform().setLocalPosition(glm::vec3(0.0f));
  };

  step(0.25f);

  // Had the rest of the step still been applied after the event, the model would end at -0.5. Had
  // the event never fired, it would end at -1.
  EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.0f));
}

class PoseChannelTest : public AnimatorTest {};

TEST_F(PoseChannelTest, ChannelsPoseNamedChildrenAlongTheirKeys) {
  AnimatorState& swing = addState("Swing", 1.0f, true);
  // Paths start below the animator's own entity, with a slash between levels. Two channels may
  // share a child as long as each drives its own property.
  swing.clip.channels = {
      PoseChannel{"Arm", PoseProperty::localRotation, {{0.0f, {0, 0, 0}}, {1.0f, {80, 0, 0}}}},
      PoseChannel{"Arm/Hand", PoseProperty::localScale, {{0.5f, {1, 1, 1}}, {1.0f, {3, 1, 1}}}},
      PoseChannel{"Arm/Hand", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}}},
  };
  start();

  step(0.25f);
  EXPECT_TRUE(near(arm->transform().localEulerAngles(), {20.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(near(hand->transform().localScale(), {1.0f, 1.0f, 1.0f})) << "held before a key";
  EXPECT_TRUE(near(hand->transform().localPosition(), {0.0f, 1.0f, 0.0f}));

  // Now at 0.75: the arm is at three quarters of 80 degrees, and the hand's scale is halfway
  // between its keys at 0.5 and 1.0, so 2.
  step(0.25f, 2);
  EXPECT_TRUE(near(arm->transform().localEulerAngles(), {60.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(near(hand->transform().localScale(), {2.0f, 1.0f, 1.0f}));

  // 1.25 wraps to 0.25 in the clip, hence the same 20 degrees as after the first step.
  step(0.25f, 2);
  EXPECT_TRUE(near(arm->transform().localEulerAngles(), {20.0f, 0.0f, 0.0f})) << "looped";
  EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(model->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(PoseChannelTest, AChildThatIsNotThereIsReportedOnceAndTheOthersStillMove) {
  AnimatorState& swing = addState("Swing", 1.0f, true);
  // The missing child comes first, so giving up at it would leave the arm unmoved.
  swing.clip.channels = {
      PoseChannel{"Tail", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 4}}}},
      PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 4}}}},
  };
  start();

  step(0.25f);
  // Re-activation rewinds the state, so the arm is at 1 after the next step, not at 2. It also
  // gives the missing child a second chance to be reported, which must not happen.
  unit->setActive(false);
  unit->setActive(true);
  step(0.25f);

  EXPECT_TRUE(near(arm->transform().localPosition(), {0.0f, 0.0f, 1.0f}));
  const std::string text = log.text();
  const auto first = text.find("'Tail'");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("'Tail'", first + 1), std::string::npos) << text;
}

TEST_F(PoseChannelTest, ADisabledAnimatorHoldsItsPoseAndResumesWhereItStopped) {
  AnimatorState& swing = addState("Swing", 1.0f);
  swing.clip.channels = {
      PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 4}}}}};
  addEvent(swing, 0.75f, "End");
  start();

  step(0.25f, 2);
  animator->setEnabled(false);
  // Long enough to run past the event and the clip's end, had the animator still been playing.
  step(0.25f, 4);
  EXPECT_TRUE(near(arm->transform().localPosition(), {0.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(journal.take().empty());

  // Enabling the component keeps the clock, unlike re-activating its entity: the next step goes
  // from 0.5 to 0.75, which puts the arm at 3 and reaches the event.
  animator->setEnabled(true);
  step(0.25f);
  EXPECT_TRUE(near(arm->transform().localPosition(), {0.0f, 0.0f, 3.0f}));
  EXPECT_EQ(journal.take(), std::vector<std::string>{"model:End"});
}

}  // namespace
}  // namespace engine::animation_test
