// Which transitions an animator takes and when: conditions of every parameter kind, triggers
// (kept until consumed), exit times within a step, any-state transitions and playback speed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "animator_fixture.hpp"

namespace engine::animation_test {
namespace {

// A quarter is exact in binary, so sums such as 3 * kStep bring no rounding into the state-time
// checks.
constexpr float kStep = 0.25f;

struct ConditionCase {
  const char* name;
  AnimatorParameterType type;
  ConditionMode mode;
  float threshold;
  // Functions rather than plain values, because each parameter kind has its own setter: setBool,
  // setFloat, setInteger, or setTrigger and resetTrigger.
  std::function<void(Animator&)> fails;  // sets the parameter so that the condition fails
  std::function<void(Animator&)> holds;
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TakesTheTransitionOnlyWhileItsConditionHolds) {
  const ConditionCase& c = GetParam();
  // A boolean starts true, so BoolTrue would leave Idle at once if its fails function did not
  // really clear the parameter. The other kinds start at 0, which already satisfies IntLess (0 <
  // 2), so there too fails has to do its work.
  addParameter("P", c.type, c.type == AnimatorParameterType::boolean ? 1.0f : 0.0f);
  addState("Idle", 1.0f, true);
  addState("Moving", 1.0f, true);
  when(addTransition("Idle", "Moving"), "P", c.mode, c.threshold);
  start();

  c.fails(*animator);
  step(kStep, 2);
  EXPECT_EQ(state(), "Idle");

  c.holds(*animator);
  step(kStep);
  EXPECT_EQ(state(), "Moving");
  // The condition is tested before any time is played, so none of the 0.25 s goes to Idle and
  // Moving ends the step at 0.25.
  EXPECT_DOUBLE_EQ(animator->stateTime(), kStep) << "the new state plays the whole step";
}

// For greater and less the failing value is the threshold itself, which pins both comparisons as
// strict: 0.5 is not greater than 0.5, while 0.51 is. The case names become part of the test
// names, so GoogleTest needs them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolTrue", AnimatorParameterType::boolean, ConditionMode::ifTrue, 0.0f,
                      [](Animator& a) { a.setBool("P", false); },
                      [](Animator& a) { a.setBool("P", true); }},
        ConditionCase{"BoolFalse", AnimatorParameterType::boolean, ConditionMode::ifFalse, 0.0f,
                      [](Animator& a) { a.setBool("P", true); },
                      [](Animator& a) { a.setBool("P", false); }},
        ConditionCase{"Trigger", AnimatorParameterType::trigger, ConditionMode::ifTrue, 0.0f,
                      [](Animator& a) { a.resetTrigger("P"); },
                      [](Animator& a) { a.setTrigger("P"); }},
        ConditionCase{"FloatGreater", AnimatorParameterType::floating, ConditionMode::greater, 0.5f,
                      [](Animator& a) { a.setFloat("P", 0.5f); },
                      [](Animator& a) { a.setFloat("P", 0.51f); }},
        ConditionCase{"FloatLess", AnimatorParameterType::floating, ConditionMode::less, -1.0f,
                      [](Animator& a) { a.setFloat("P", -1.0f); },
                      [](Animator& a) { a.setFloat("P", -1.5f); }},
        ConditionCase{"IntEquals", AnimatorParameterType::integer, ConditionMode::equals, 2.0f,
                      [](Animator& a) { a.setInteger("P", 3); },
                      [](Animator& a) { a.setInteger("P", 2); }},
        ConditionCase{"IntGreater", AnimatorParameterType::integer, ConditionMode::greater, 2.0f,
                      [](Animator& a) { a.setInteger("P", 2); },
                      [](Animator& a) { a.setInteger("P", 3); }},
        ConditionCase{"IntLess", AnimatorParameterType::integer, ConditionMode::less, 2.0f,
                      [](Animator& a) { a.setInteger("P", 2); },
                      [](Animator& a) { a.setInteger("P", 1); }}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

class TransitionTest : public AnimatorTest {};

TEST_F(TransitionTest, ATakenTransitionConsumesItsTriggerOnly) {
  addParameter("Attack", AnimatorParameterType::trigger);
  addParameter("Hurt", AnimatorParameterType::trigger);
  addState("Idle", 1.0f, true);
  addState("Swing", 1.0f, true);
  // Without consumption the same trigger would bounce the machine straight back.
  when(addTransition("Idle", "Swing"), "Attack");
  // The way back uses the same trigger, so ending in Swing shows that Attack was cleared as the
  // first transition was taken, not at the end of the step.
  when(addTransition("Swing", "Idle"), "Attack");
  start();

  animator->setTrigger("Attack");
  animator->setTrigger("Hurt");
  step(kStep);

  EXPECT_EQ(state(), "Swing");
  EXPECT_FALSE(animator->triggerSet("Attack"));
  EXPECT_TRUE(animator->triggerSet("Hurt")) << "no transition used it";
}

TEST_F(TransitionTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  addParameter("Attack", AnimatorParameterType::trigger);
  addParameter("Armed", AnimatorParameterType::boolean);
  addState("Idle", 0.5f, true);
  addState("Swing", 1.0f, true);
  AnimatorTransition& swing = addTransition("Idle", "Swing");
  when(swing, "Attack");
  // Conditions on one transition must all hold. Attack alone does not leave Idle, and a transition
  // that is not taken must leave its trigger set.
  when(swing, "Armed");
  start();

  animator->setTrigger("Attack");
  // Five steps make 1.25 s, two and a half plays of the 0.5 s Idle, so the trigger outlasts the
  // loop's wraps as well as the steps.
  step(kStep, 5);
  EXPECT_EQ(state(), "Idle");
  EXPECT_TRUE(animator->triggerSet("Attack"));

  animator->setBool("Armed", true);
  step(kStep);
  EXPECT_EQ(state(), "Swing");
  EXPECT_FALSE(animator->triggerSet("Attack"));
}

struct ExitCase {
  const char* name;
  // Counted in plays of the clip, not in seconds. With the 0.25 s clip, 0.5 means 0.125 s and 2.0
  // means 0.5 s, the end of the second loop.
  float exitTime;
  bool loop;
  float step;
  int frames;
  const char* state;
  double stateTime;  // in the state reached
};

class ExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

// The clip lasts 0.25 s; what a step leaves over after the exit time plays in the next state.
TEST_P(ExitTimeTest, LeavesAtTheExitTimeAndPlaysTheRestOfTheStepInTheNextState) {
  const ExitCase& c = GetParam();
  addState("Swing", 0.25f, c.loop);
  addState("Recover", 1.0f, true);
  // No condition is attached, so the exit time alone decides when Swing is left.
  addTransition("Swing", "Recover", c.exitTime);
  start();

  step(c.step, c.frames);

  EXPECT_EQ(state(), c.state);
  EXPECT_DOUBLE_EQ(animator->stateTime(), c.stateTime);
}

// Halfway leaves at 0.125 s, so a step of 0.3125 s has 0.1875 s left for Recover. AfterTwoLoops
// leaves at 0.5 s: one step only reaches 0.3125, which also shows that the state time does not
// wrap at the clip's length, and the second reaches 0.625, leaving 0.125. Landing exactly on the
// exit time counts as reaching it, with nothing left over. All the steps are sixteenths of a
// second, so the sums are exact.
INSTANTIATE_TEST_SUITE_P(
    Steps, ExitTimeTest,
    ::testing::Values(ExitCase{"NotYet", 1.0f, false, 0.0625f, 3, "Swing", 0.1875},
                      ExitCase{"SmallStepsReachTheEnd", 1.0f, false, 0.0625f, 4, "Recover", 0.0},
                      ExitCase{"OneStepOfTheLength", 1.0f, false, 0.25f, 1, "Recover", 0.0},
                      ExitCase{"StepPastTheEnd", 1.0f, false, 0.3125f, 1, "Recover", 0.0625},
                      ExitCase{"Halfway", 0.5f, false, 0.3125f, 1, "Recover", 0.1875},
                      ExitCase{"AfterTwoLoops", 2.0f, true, 0.3125f, 1, "Swing", 0.3125},
                      ExitCase{"AfterTwoLoopsReached", 2.0f, true, 0.3125f, 2, "Recover", 0.125}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(TransitionTest, AnExitTimeWaitsForItsConditionsTooAndThenGoesAtOnce) {
  addParameter("Done", AnimatorParameterType::boolean);
  addState("Swing", 0.25f);
  addState("Recover", 1.0f, true);
  when(addTransition("Swing", "Recover", 1.0f), "Done");
  start();

  // Three steps make 0.75 s, three lengths of the 0.25 s clip. The exit time was passed in the
  // first step, but Done is still false.
  step(kStep, 3);
  EXPECT_EQ(state(), "Swing");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 3.0f) << "time runs on over a held end pose";

  animator->setBool("Done", true);
  step(kStep);
  EXPECT_EQ(state(), "Recover");
  // The exit time now lies in the past, so the transition is taken at the start of the step and
  // Recover gets all of it. Waiting for another whole play would leave less.
  EXPECT_DOUBLE_EQ(animator->stateTime(), kStep);
}

TEST_F(TransitionTest, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
  addParameter("Dead", AnimatorParameterType::boolean);
  addParameter("Run", AnimatorParameterType::boolean);
  addState("Idle", 1.0f, true);
  addState("Run", 1.0f, true);
  addState("Death", 1.0f);
  when(addTransition("Idle", "Run"), "Run");
  when(addTransition(std::string(AnimatorTransition::kAnyState), "Death"), "Dead");
  start();

  animator->setBool("Run", true);
  step(kStep);
  ASSERT_EQ(state(), "Run");

  // Death is not the target of any transition out of Run, so only the any-state one can leave from
  // here.
  animator->setBool("Run", false);
  animator->setBool("Dead", true);
  step(kStep);
  EXPECT_EQ(state(), "Death");

  step(kStep, 2);
  EXPECT_EQ(state(), "Death");
  // Death played one step on entry and two more since. Dead is still true, so re-entering on each
  // step would have kept the time at one step.
  EXPECT_DOUBLE_EQ(animator->stateTime(), 3 * kStep) << "a held condition does not restart it";

  // From the entry state, where Idle's own transition also holds.
  animator->setBool("Run", true);
  // Switching the entity off and on puts the animator back in its entry state. Dead is not set
  // again, so the check also relies on parameters outliving the switch.
  unit->setActive(false);
  unit->setActive(true);
  step(kStep);
  EXPECT_EQ(state(), "Death");
}

TEST_F(TransitionTest, AnAnyStateTransitionMayBeAllowedToRestartItsOwnState) {
  addParameter("Hit", AnimatorParameterType::trigger);
  addState("Idle", 1.0f, true);
  addState("Flinch", 1.0f);
  AnimatorTransition& flinch = addTransition(std::string(AnimatorTransition::kAnyState), "Flinch");
  // Needed for the second Hit below: without it an any-state transition does not fire into the
  // state that is already playing.
  flinch.canEnterSelf = true;
  when(flinch, "Hit");
  start();

  animator->setTrigger("Hit");
  step(kStep, 2);
  ASSERT_EQ(state(), "Flinch");
  // Two steps of time show that the first Hit was consumed. Had it stayed set, the second step
  // would have restarted Flinch and left only 0.25.
  ASSERT_DOUBLE_EQ(animator->stateTime(), 2 * kStep);

  animator->setTrigger("Hit");
  step(kStep);
  EXPECT_EQ(state(), "Flinch");
  // Restarted, Flinch has played just this step. Without the restart its time would be 0.75.
  EXPECT_DOUBLE_EQ(animator->stateTime(), kStep);
}

TEST_F(TransitionTest, TransitionsThatAllHoldStopAfterAFewPerStep) {
  addParameter("Loop", AnimatorParameterType::boolean, 1.0f);
  addState("A", 1.0f, true);
  addState("B", 1.0f, true);
  when(addTransition("A", "B"), "Loop");
  when(addTransition("B", "A"), "Loop");
  start();

  step(kStep);  // would never return without a limit

  // Each state is left before it plays anything, so the step uses up its transitions with no time
  // played. Which of the two states it stops in depends on the limit and is not checked.
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.0);
}

TEST_F(TransitionTest, StateSpeedAndItsSpeedParameterScalePlayback) {
  addParameter("SpeedRun", AnimatorParameterType::floating, 1.0f);
  AnimatorState& run = addState("Run", 10.0f, true);
  // The two factors multiply. The first step advances 0.25 * 2 * 1 = 0.5 and the second 0.25 * 2 *
  // 1.5 = 0.75. The state is 10 s long, so no loop end comes into it.
  run.speed = 2.0f;
  run.speedParameter = "SpeedRun";
  start();

  step(kStep);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.5);

  animator->setFloat("SpeedRun", 1.5f);
  step(kStep);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.5 + 0.75);

  animator->setFloat("SpeedRun", -1.0f);
  step(kStep);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 1.25) << "a negative speed holds the pose";
}

}  // namespace
}  // namespace engine::animation_test
