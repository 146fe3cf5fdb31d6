// Clip events: when they fire (every loop, at the clip's end whatever the frame step, around
// transitions) and whom they reach (every component of the animator's entity that has the
// method, in attachment order, each call guarded).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "animator_fixture.hpp"
#include "engine/content/component_type_maker.hpp"

namespace engine::animation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// The clips below last 0.25 s; the steps are exact in binary so loop boundaries land exactly.
struct StepCase {
  const char* name;
  float step;
  int frames;  // frames * step = 1.25 s, five plays of the clip
};

// Each row covers the same 1.25 s: 20 * 0.0625, 5 * 0.25 and 4 * 0.3125. The last row's steps end
// inside a loop and can cross the boundary in mid-step, yet the journal must come out the same.
const StepCase kSteps[] = {
    {"SmallSteps", 0.0625f, 20},
    {"StepsOfTheLength", 0.25f, 5},
    {"StepsLongerThanTheLength", 0.3125f, 4},
};

class ClipEventStepTest : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ClipEventStepTest, ALoopingClipFiresEveryEventOnEveryLoopInOrder) {
  AnimatorState& swing = addState("Swing", 0.25f, true);
  // Added as End, Begin, Hit but expected as Begin, Hit, End: the order of firing follows the
  // times, not the order of adding.
  addEvent(swing, 0.25f, "End");
  addEvent(swing, 0.0f, "Begin");
  addEvent(swing, 0.125f, "Hit");
  start();

  step(GetParam().step, GetParam().frames);

  Lines expected;
  for (int loop = 0; loop < 5; ++loop) {
    for (const char* line : {"model:Begin", "model:Hit", "model:End"}) expected.push_back(line);
  }
  // End at 0.25 s and the next loop's Begin at 0 s fall on the same moment, and the ending play
  // goes first.
  expected.push_back("model:Begin");  // the sixth play starts exactly at 1.25 s
  EXPECT_EQ(journal.take(), expected);
}

TEST_P(ClipEventStepTest, AClipThatEndsFiresItsEndEventOnceAndBeforeTheNextStateStarts) {
  AnimatorState& swing = addState("Swing", 0.25f);
  addEvent(swing, 0.125f, "Hit");
  addEvent(swing, 0.25f, "End");
  AnimatorState& recover = addState("Recover", 1.0f);
  addEvent(recover, 0.0f, "Begin");
  // Exit time 1.0 is the same moment as the End event. The event has to fire before the state is
  // left, and Recover's Begin fires even when the step has no time left over.
  addTransition("Swing", "Recover", 1.0f);
  start();

  step(GetParam().step, GetParam().frames);

  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "model:End", "model:Begin"));
  EXPECT_EQ(state(), "Recover");
}

TEST_P(ClipEventStepTest, AHeldEndPoseFiresItsEndEventOnce) {
  AnimatorState& fall = addState("Fall", 0.25f);
  addEvent(fall, 0.25f, "End");
  start();

  // Time runs on to 1.25 s over the held pose, five times the event's time, and must not fire it
  // again.
  step(GetParam().step, GetParam().frames);

  EXPECT_THAT(journal.take(), ElementsAre("model:End"));
}

INSTANTIATE_TEST_SUITE_P(Steps, ClipEventStepTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           return info.param.name;
                         });

class ClipEventTest : public AnimatorTest {};

TEST_F(ClipEventTest, ATransitionStopsTheOldStatesEventsAndStartsTheNewOnesAtOnce) {
  addParameter("Stop", AnimatorParameterType::trigger);
  AnimatorState& walk = addState("Walk", 1.0f, true);
  addEvent(walk, 0.25f, "Hit");
  addEvent(walk, 0.75f, "End");
  AnimatorState& stand = addState("Stand", 1.0f);
  addEvent(stand, 0.0f, "Begin");
  when(addTransition("Walk", "Stand"), "Stop");
  start();

  // Two steps reach 0.5 s, past Hit at 0.25 but short of End at 0.75.
  step(0.25f, 2);
  animator->setTrigger("Stop");
  // Another second would carry Walk past End, but the trigger is taken before any of it plays.
  // Begin fires once, as Stand does not loop.
  step(0.25f, 4);

  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "model:Begin"));
}

TEST_F(ClipEventTest, EventsPassedBeforeAnExitTimeInTheSameStepStillFire) {
  addParameter("Go", AnimatorParameterType::boolean, 1.0f);
  AnimatorState& swing = addState("Swing", 0.25f, true);
  addEvent(swing, 0.125f, "Hit");
  addEvent(swing, 0.1875f, "End");  // after the exit point: never reached
  AnimatorState& recover = addState("Recover", 1.0f);
  addEvent(recover, 0.0f, "Begin");
  // Go holds from the start, so only the exit time keeps Swing playing: 0.5 of 0.25 s is 0.125 s,
  // the very moment of Hit. An event on the exit point still fires; the one at 0.1875 belongs to
  // time that Recover plays instead.
  when(addTransition("Swing", "Recover", 0.5f), "Go");
  start();

  step(0.3125f);

  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "model:Begin"));
}

// Declares no methods, so the dispatch has to pass over it without a complaint.
class Plain : public Component {};

class Failing : public Component {
 public:
  void Hit() { throw std::runtime_error("the swing broke"); }
  // Events find their handler by the name listed here, so a method left out of this list would not
  // be heard.
  static constexpr auto methods() { return std::tuple{method("Hit", &Failing::Hit)}; }
};

TEST_F(ClipEventTest, EveryComponentWithTheMethodHearsItInAttachmentOrderEachGuarded) {
  prepare = [this](World&) {
    model->addComponent<Plain>();
    // Attached between the fixture's own log and the second one, so second:Hit in the journal
    // shows that the exception did not stop the remaining calls.
    model->addComponent<Failing>();
    auto& second = model->addComponent<EventLog>();
    second.label = "second";
    second.journal = &journal;
    // This log is on another entity than the animator's and stays silent: the journal holds no
    // arm:Hit.
    auto& elsewhere = arm->addComponent<EventLog>();
    elsewhere.label = "arm";
    elsewhere.journal = &journal;
  };
  AnimatorState& swing = addState("Swing", 1.0f);
  addEvent(swing, 0.25f, "Hit");
  start();

  step(0.25f);

  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "second:Hit"));
  EXPECT_THAT(log.text(), HasSubstr("animation event in Unit/Model."));
  EXPECT_THAT(log.text(), HasSubstr("the swing broke"));
}

TEST_F(ClipEventTest, AnEventNoComponentReceivesIsReportedOnce) {
  AnimatorState& swing = addState("Swing", 0.25f, true);
  addEvent(swing, 0.125f, "Shout");
  start();

  // Three loops raise the event three times, yet the log may name it only once.
  step(0.25f, 3);

  const std::string text = log.text();
  const auto first = text.find("'Shout'");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("'Shout'", first + 1), std::string::npos) << text;
}

TEST_F(ClipEventTest, AHandlerThatDeactivatesTheEntityEndsTheStepThere) {
  AnimatorState& death = addState("Death", 0.25f);
  addEvent(death, 0.0625f, "Hit");
  addEvent(death, 0.125f, "End");
  start();
  events->reaction = [this](std::string_view method) {
    // End at 0.125 s lies in the same step as Hit at 0.0625, so a step that ran on after the
    // handler would still fire it.
    if (method == "Hit") unit->setActive(false);
  };

  step(0.25f);
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit"));

  // With the reaction still in place, Hit would switch the entity off again before End. Resuming
  // where it stopped, instead of starting over, would give End alone.
  events->reaction = nullptr;
  unit->setActive(true);
  step(0.25f);
  EXPECT_THAT(journal.take(), ElementsAre("model:Hit", "model:End"))
      << "re-activation plays from the start";
}

}  // namespace
}  // namespace engine::animation_test
