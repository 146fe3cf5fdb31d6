// The animator over time and activation: frozen at time scale 0 unless it runs on the unscaled
// clock, rewound by re-activation, and its parameters taken from its controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "animator_fixture.hpp"
#include "engine/animation/animation_world.hpp"
#include "engine/content/component_type_maker.hpp"

namespace engine::animation_test {
namespace {

using ::testing::ElementsAre;

// Checks what time scale, activation, enabling, destruction and the handing over of a controller
// do to an animator's clock, triggers, parameters and place in the animation phase. Each test
// fills the fixture's controller, sets prepare first if the stage needs more, and then calls
// start(). After that the clock moves only through step(), in quarter seconds that are exact in
// binary, so stateTime() can be compared with a plain sum. Clip events arrive through the EventLog
// in the journal, which take() empties, so a later check sees only what came since.
class AnimatorLifecycleTest : public AnimatorTest {};

TEST_F(AnimatorLifecycleTest, GameTimeAnimatorsFreezeAtTimeScaleZeroAndUnscaledOnesPlayOn) {
  Animator* button = nullptr;
  prepare = [&](World& w) {
    Entity& panel = w.createEntity("Panel");
    button = &panel.addComponent<Animator>();
    button->setUpdateMode(AnimatorUpdateMode::unscaled);
  };
  AnimatorState& swing = addState("Swing", 1.0f, true);
  addEvent(swing, 0.5f, "Hit");
  start();
  // start() hands the controller to the fixture's own animator only. The panel has no EventLog, so
  // the button passing 0.5 writes nothing to the journal.
  button->setController(&controller);

  step(0.25f);
  runtime.time().setTimeScale(0.0f);
  step(0.25f, 4);

  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.25);
  EXPECT_TRUE(journal.take().empty()) << "the swing waits for the window to close";
  // 0.25 before the freeze plus four quarters after it. The state's clock counts on past the
  // clip's length of 1 instead of wrapping.
  EXPECT_DOUBLE_EQ(button->stateTime(), 1.25);

  runtime.time().setTimeScale(1.0f);
  step(0.25f);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.5);
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit"));
}

TEST_F(AnimatorLifecycleTest, ReactivationReturnsToTheEntryStateAndClearsTriggers) {
  addParameter("Open", AnimatorParameterType::trigger);
  addParameter("Hurt", AnimatorParameterType::trigger);
  addParameter("Locked", AnimatorParameterType::boolean);
  addState("Closed", 1.0f, true);
  AnimatorState& opening = addState("Opening", 1.0f);
  addEvent(opening, 0.0f, "Begin");
  addEvent(opening, 1.0f, "End");
  when(addTransition("Closed", "Opening"), "Open");
  // The second state in the list, so a return to the entry cannot be mistaken for a return to the
  // first state.
  controller.entryState = "Opening";
  start();

  step(0.25f, 4);
  EXPECT_THAT(journal.take(), ElementsAre("model:Begin", "model:End"));
  // No condition reads this trigger, so no transition can use it up: if it is gone below, the
  // re-activation cleared it.
  animator->setTrigger("Hurt");
  animator->setBool("Locked", true);

  unit->setActive(false);
  unit->setActive(true);
  EXPECT_EQ(state(), "Opening");
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.0);
  EXPECT_FALSE(animator->triggerSet("Hurt"));
  EXPECT_TRUE(animator->getBool("Locked")) << "only triggers are cleared";

  step(0.25f, 4);
  EXPECT_THAT(journal.take(), ElementsAre("model:Begin", "model:End")) << "the opening replays";
}

TEST_F(AnimatorLifecycleTest, ATriggerSetWhileInactiveIsKeptForTheActivation) {
  addParameter("Emerge", AnimatorParameterType::trigger);
  addState("Hidden", 1.0f, true);
  addState("Emerging", 1.0f);
  when(addTransition("Hidden", "Emerging"), "Emerge");
  // Runs inside the world's definition, after the fixture has set animator and unit, so the unit
  // is already inactive when the world starts.
  prepare = [this](World&) {
    animator->setController(&controller);
    unit->setActive(false);
  };
  start();

  // Set between inactive and active. If activation itself cleared triggers, the step below would
  // leave the animator in Hidden.
  animator->setTrigger("Emerge");
  unit->setActive(true);
  step(0.25f);

  EXPECT_EQ(state(), "Emerging");
}

TEST_F(AnimatorLifecycleTest, AnimatorsLeaveTheAnimationPhaseWhenTheyStopLiving) {
  Animator* other = nullptr;
  prepare = [&](World& w) { other = &w.createEntity("Other").addComponent<Animator>(); };
  AnimatorState& swing = addState("Swing", 0.25f, true);
  addEvent(swing, 0.125f, "Hit");
  start();
  other->setController(&controller);
  auto& phase = world().system<AnimationWorld>();
  ASSERT_EQ(phase.animatorCount(), 2u);

  // Destroyed by its own clip event, in the middle of the walk over the animators.
  events->reaction = [this](std::string_view) { unit->destroy(); };
  // Taken out before it has played any time, so its clock is still at 0 when it is enabled again.
  other->setEnabled(false);
  step(0.25f);
  EXPECT_EQ(phase.animatorCount(), 0u);

  other->setEnabled(true);
  step(0.25f);
  EXPECT_EQ(phase.animatorCount(), 1u);
  // Only the step since enabling counts; 0.5 would mean that the frame it sat out had been added.
  EXPECT_DOUBLE_EQ(other->stateTime(), 0.25);
}

TEST_F(AnimatorLifecycleTest, TheControllerSuppliesTheParametersWithTheirStartingValues) {
  prepare = [this](World&) {
    // Authored on the animator before a controller was given: replaced by the controller's.
    animator->addParameter(AnimatorParameter{"Old", AnimatorParameterType::boolean, 1.0f});
  };
  addParameter("Run", AnimatorParameterType::boolean);
  addParameter("SpeedRun", AnimatorParameterType::floating, 1.5f);
  addParameter("Combo", AnimatorParameterType::integer, 2.0f);
  addParameter("Attack", AnimatorParameterType::trigger);
  addState("Idle", 1.0f, true);
  start();

  // Four, not five: "Old" is gone. Fatal on failure because the lines below index up to 3, in the
  // order the controller lists them.
  ASSERT_EQ(animator->parameterCount(), 4u);
  EXPECT_EQ(animator->parameter(1).name, "SpeedRun");
  EXPECT_EQ(animator->parameter(3).type, AnimatorParameterType::trigger);
  EXPECT_FLOAT_EQ(animator->getFloat("SpeedRun"), 1.5f);
  EXPECT_EQ(animator->getInteger("Combo"), 2);
  EXPECT_FALSE(animator->getBool("Old"));
}

TEST_F(AnimatorLifecycleTest, AnUnknownParameterNameIsIgnoredWithOneWarning) {
  addParameter("Run", AnimatorParameterType::boolean);
  addState("Idle", 1.0f, true);
  start();

  animator->setBool("Sprint", true);
  animator->setBool("Sprint", false);
  animator->setTrigger("Sprint");
  animator->setFloat("Run", 2.0f);  // a bool, not a float

  // A copy taken before the getBool calls below, so nothing they might log is counted.
  const std::string text = log.text();
  const auto first = text.find("'Sprint'");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("'Sprint'", first + 1), std::string::npos) << text;
  // A known name used with the wrong type is reported too, and the value stays as it was.
  EXPECT_NE(text.find("'Run'"), std::string::npos) << text;
  EXPECT_FALSE(animator->getBool("Sprint"));
  EXPECT_FALSE(animator->getBool("Run"));
}

}  // namespace
}  // namespace engine::animation_test
