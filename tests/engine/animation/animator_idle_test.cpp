// An animator whose state has nothing to evaluate sleeps, and wakes with exactly what stepping
// every frame would have given it: the same state, clock, events, pose and root motion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "animator_fixture.hpp"
#include "engine/animation/animation_world.hpp"

namespace engine::animation_test {
namespace {

using ::testing::ElementsAre;

// Frame times of a desktop run: they do not add up exactly in binary, so a clock kept any other
// way than step by step drifts from the stepped one in its last bits.
constexpr float kFrameTimes[] = {0.0167f, 0.0171f, 0.0159f, 0.0213f, 0.0166f};
constexpr int kFrameTimeCount = 5;

AnimatorState& addState(AnimatorController& c, std::string name, float length, bool loop) {
  AnimatorState& state = c.states.emplace_back();
  state.name = std::move(name);
  state.clip.length = length;
  state.loop = loop;
  return state;
}

AnimatorTransition& addTransition(AnimatorController& c, std::string from, std::string to,
                                  float exitTime = -1.0f) {
  AnimatorTransition& t = c.transitions.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = exitTime;
  return t;
}

void addParameter(AnimatorController& c, std::string name, AnimatorParameterType type) {
  c.parameters.push_back(AnimatorParameter{std::move(name), type, 0.0f});
}

void when(AnimatorTransition& t, std::string parameter) {
  t.conditions.push_back(AnimatorCondition{std::move(parameter), ConditionMode::ifTrue, 0.0f});
}

// Two units with the same controller: the sleeper is left alone; the stepper has a parameter
// that no condition reads changed before every frame, which keeps it evaluating every step.
class IdleAnimatorTest : protected ControllerHolder, public test_support::RuntimeFixture {
 protected:
  struct Unit {
    Entity* model = nullptr;
    Entity* arm = nullptr;
    Animator* animator = nullptr;
  };

  IdleAnimatorTest() {
    addParameter(controller, "Noise", AnimatorParameterType::floating);
    defineWorld("Stage", [this](World& w) {
      sleeper = makeUnit(w, "sleeper");
      stepper = makeUnit(w, "stepper");
    });
  }

  Unit makeUnit(World& w, const std::string& label) {
    Unit unit;
    unit.model = &w.createEntity(label);
    unit.arm = &w.createEntity("Arm", unit.model);
    unit.animator = &unit.model->addComponent<Animator>();
    auto& events = unit.model->addComponent<EventLog>();
    events.label = label;
    events.journal = &journal;
    return unit;
  }

  void start() {
    ReadContext context;
    context.report = [](std::string_view pointer, std::string_view message) {
      ADD_FAILURE() << "controller problem at " << pointer << ": " << message;
    };
    controller.link(context);
    runtime.loadWorld("Stage");
    runtime.frame(0.0f);
    sleeper.animator->setController(&controller);
    stepper.animator->setController(&controller);
    journal.take();
  }

  // Steps frames, checking after each that the sleeper shows what the stepper shows; returns
  // the steps the sleeper was handed, the stepper taking one every frame.
  std::uint64_t play(int count) {
    const auto& phase = world().system<AnimationWorld>();
    const std::uint64_t before = phase.evaluatedSteps();
    std::uint64_t played = 0;
    for (; played < static_cast<std::uint64_t>(count) && !::testing::Test::HasFailure(); ++played) {
      frame();
    }
    return phase.evaluatedSteps() - before - played;
  }

  void frame() {
    stepper.animator->setFloat("Noise", static_cast<float>(++noise_));
    runtime.frame(kFrameTimes[noise_ % kFrameTimeCount]);
    expectAlike();
  }

  void expectAlike() {
    const Animator& a = *sleeper.animator;
    const Animator& b = *stepper.animator;
    ASSERT_NE(a.currentState(), nullptr);
    EXPECT_EQ(a.currentState()->name, b.currentState()->name) << "frame " << noise_;
    EXPECT_EQ(a.stateTime(), b.stateTime()) << "frame " << noise_;
    EXPECT_EQ(a.normalizedTime(), b.normalizedTime()) << "frame " << noise_;
    EXPECT_EQ(sleeper.arm->transform().localPosition(), stepper.arm->transform().localPosition())
        << "frame " << noise_;
    EXPECT_EQ(sleeper.model->transform().position(), stepper.model->transform().position())
        << "frame " << noise_;
    // Both units' events of the frame, in the order they came: the sleeper's first.
    std::vector<std::string> heard[2];
    for (const std::string& line : journal.take()) {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;  // a world's start
      heard[line.rfind("sleeper:", 0) == 0 ? 0 : 1].push_back(line.substr(colon + 1));
    }
    EXPECT_EQ(heard[0], heard[1]) << "frame " << noise_;
    events_ += heard[0].size();
  }

  void both(void (*act)(Animator&)) {
    act(*sleeper.animator);
    act(*stepper.animator);
  }

  Unit sleeper;
  Unit stepper;
  std::size_t events_ = 0;  // the sleeper's clip events so far

 private:
  int noise_ = 0;
};

// An idle state the sleeper falls asleep in, and what wakes it.
struct WakeCase {
  const char* name;
  void (*author)(AnimatorController&);
  void (*wake)(Animator&);
  const char* stateAfter;   // where the wake leads, so that the case shows something
  std::size_t eventsAfter;  // clip events the sleeper fires after the wake, at least
};

void PrintTo(const WakeCase& c, std::ostream* out) {
  *out << c.name;
}

// Idle loops a second with nothing in it; Walk loops with an event and an arm pose.
void idleAndWalk(AnimatorController& c) {
  addState(c, "Idle", 1.0f, true);
  AnimatorState& walk = addState(c, "Walk", 0.4f, true);
  walk.clip.events.push_back(ClipEvent{0.1f, "Hit"});
  walk.clip.channels.push_back(
      PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {0.4f, {0, 1, 0}}}});
}

const WakeCase kWakeCases[] = {
    {"ParameterSet",
     [](AnimatorController& c) {
       idleAndWalk(c);
       addParameter(c, "Moving", AnimatorParameterType::boolean);
       when(addTransition(c, "Idle", "Walk"), "Moving");
     },
     [](Animator& a) { a.setBool("Moving", true); }, "Walk", 3},
    {"Trigger",
     // The stock tree: the emerging clip scales the model up and calls its end, then idles.
     [](AnimatorController& c) {
       addState(c, "Idle", 1.0f, true);
       AnimatorState& emerging = addState(c, "Emerging", 0.5f, false);
       emerging.clip.events.push_back(ClipEvent{0.5f, "End"});
       emerging.clip.channels.push_back(
           PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {0.5f, {1, 1, 1}}}});
       addParameter(c, "Emerging", AnimatorParameterType::trigger);
       when(addTransition(c, std::string(AnimatorTransition::kAnyState), "Emerging"), "Emerging");
       addTransition(c, "Emerging", "Idle", 1.0f);
     },
     [](Animator& a) { a.setTrigger("Emerging"); }, "Idle", 1},
    {"TransitionWithExitTimeAhead",
     // Asked for at about 1.4 plays, it leaves exactly at two.
     [](AnimatorController& c) {
       idleAndWalk(c);
       addParameter(c, "Tired", AnimatorParameterType::boolean);
       when(addTransition(c, "Idle", "Walk", 2.0f), "Tired");
     },
     [](Animator& a) { a.setBool("Tired", true); }, "Walk", 3},
    {"TransitionWithExitTimePassed",
     // Its exit time passed long ago: it is taken at once.
     [](AnimatorController& c) {
       idleAndWalk(c);
       addParameter(c, "Tired", AnimatorParameterType::boolean);
       when(addTransition(c, "Idle", "Walk", 0.25f), "Tired");
     },
     [](Animator& a) { a.setBool("Tired", true); }, "Walk", 3},
    {"SpeedParameter",
     [](AnimatorController& c) {
       AnimatorState& idle = addState(c, "Idle", 1.0f, true);
       idle.speedParameter = "Pace";
       addParameter(c, "Pace", AnimatorParameterType::floating);
       c.parameters.back().value = 1.0f;
     },
     [](Animator& a) { a.setFloat("Pace", 2.5f); }, "Idle", 0},
    {"RootMotionSwitchedOn",
     [](AnimatorController& c) {
       AnimatorState& idle = addState(c, "Idle", 1.0f, true);
       idle.clip.rootMotion = {0.0f, 0.0f, 1.5f};
     },
     [](Animator& a) { a.setApplyRootMotion(true); }, "Idle", 0},
    {"ClipWithEventDue",
     // A clip that does not loop is stepped until its last event is behind it, then sleeps.
     [](AnimatorController& c) {
       AnimatorState& open = addState(c, "Open", 0.2f, false);
       open.clip.events.push_back(ClipEvent{0.15f, "End"});
       AnimatorState& shut = addState(c, "Shut", 0.3f, false);
       shut.clip.events.push_back(ClipEvent{0.0f, "Begin"});
       addParameter(c, "Shut", AnimatorParameterType::boolean);
       when(addTransition(c, "Open", "Shut"), "Shut");
     },
     [](Animator& a) { a.setBool("Shut", true); }, "Shut", 1},
};

class AnimatorWakeTest : public IdleAnimatorTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(AnimatorWakeTest, SleepsWhileIdleAndWakesWithWhatSteppingWouldHaveGiven) {
  const WakeCase& c = GetParam();
  c.author(controller);
  start();

  const std::uint64_t asleep = play(85);  // about 1.4 s
  EXPECT_LE(asleep, 12u) << "the sleeper was stepped while it had nothing to evaluate";

  both(c.wake);
  const std::size_t eventsBefore = events_;
  play(90);
  EXPECT_EQ(sleeper.animator->currentState()->name, c.stateAfter);
  EXPECT_GE(events_ - eventsBefore, c.eventsAfter);
}

INSTANTIATE_TEST_SUITE_P(Wakes, AnimatorWakeTest, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off, a sleeper is frozen where stepping would have left it, and switched on it goes
// on from there.
TEST_F(IdleAnimatorTest, SwitchedOffAndOnItResumesFromItsClock) {
  addState(controller, "Idle", 1.0f, true);
  start();
  EXPECT_LE(play(30), 1u);

  both([](Animator& a) { a.setEnabled(false); });
  const double frozen = stepper.animator->stateTime();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sleeper.animator->stateTime(), frozen);

  both([](Animator& a) { a.setEnabled(true); });
  EXPECT_LE(play(30), 1u);
}

TEST_F(IdleAnimatorTest, KeptAcrossALoadItPlaysOnFromItsClock) {
  addState(controller, "Idle", 1.0f, true);
  start();
  EXPECT_LE(play(30), 1u);
  sleeper.model->keepAcrossLoads();
  stepper.model->keepAcrossLoads();
  defineWorld("Cave", [](World&) {});

  runtime.loadWorld("Cave");
  frame();  // the swap comes at the end of this frame
  ASSERT_EQ(&sleeper.animator->world(), runtime.world());
  EXPECT_LE(play(30), 1u);
  EXPECT_GT(sleeper.animator->stateTime(), 1.0);
}

// An interface animator sleeps on the unscaled clock while a window has stopped game time.
TEST_F(IdleAnimatorTest, AnUnscaledSleeperKeepsTheUnscaledClock) {
  addState(controller, "Idle", 1.0f, true);
  start();
  both([](Animator& a) { a.setUpdateMode(AnimatorUpdateMode::unscaled); });
  runtime.time().setTimeScale(0.0f);

  EXPECT_LE(play(40), 1u);
  EXPECT_GT(sleeper.animator->stateTime(), 0.6);
}

// States that must be evaluated every frame, however long they play.
struct BusyCase {
  const char* name;
  void (*author)(AnimatorController&);
};

void PrintTo(const BusyCase& c, std::ostream* out) {
  *out << c.name;
}

const BusyCase kBusyCases[] = {
    {"LoopWithEvent",
     [](AnimatorController& c) {
       AnimatorState& swing = addState(c, "Swing", 0.3f, true);
       swing.clip.events.push_back(ClipEvent{0.2f, "Hit"});
     }},
    {"ClipWithCurves",
     // Even once it holds its last key: the pose is put back over whatever moved the arm.
     [](AnimatorController& c) {
       AnimatorState& raise = addState(c, "Raise", 0.2f, false);
       raise.clip.channels.push_back(
           PoseChannel{"Arm", PoseProperty::localPosition, {{0.0f, {0, 0, 0}}, {0.2f, {0, 2, 0}}}});
     }},
    {"RootMotion",
     [](AnimatorController& c) {
       AnimatorState& run = addState(c, "Run", 1.0f, true);
       run.clip.rootMotion = {0.0f, 0.0f, 2.0f};
     }},
    {"TransitionPending",
     // Its condition holds; only the exit time is still ahead.
     [](AnimatorController& c) {
       addState(c, "Idle", 1.0f, true);
       addState(c, "Wave", 1.0f, true);
       addTransition(c, "Idle", "Wave", 2.0f);
     }},
};

class AnimatorBusyTest : public IdleAnimatorTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(AnimatorBusyTest, IsSteppedEveryFrame) {
  GetParam().author(controller);
  start();
  sleeper.animator->setApplyRootMotion(true);
  stepper.animator->setApplyRootMotion(true);

  for (int i = 0; i < 5; ++i) {  // 1.7 s: the pending transition is not taken yet
    sleeper.arm->transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    stepper.arm->transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    EXPECT_EQ(play(20), 20u);
  }
}

INSTANTIATE_TEST_SUITE_P(Busy, AnimatorBusyTest, ::testing::ValuesIn(kBusyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sleeper woken by another animator's clip event in the middle of the animation phase is
// stepped in that same phase when its place comes later, as it would have been had it never
// slept, and from the next frame when its place has passed.
class WakeInThePhaseTest : public ControllerHolder,
                           public test_support::RuntimeFixture,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(WakeInThePhaseTest, StepsThisFrameOnlyIfItsPlaceIsAhead) {
  const bool guardFirst = GetParam();
  addState(controller, "Idle", 1.0f, true);
  AnimatorState& swing = addState(controller, "Swing", 1.0f, true);
  swing.clip.events.push_back(ClipEvent{0.8f, "Hit"});
  addParameter(controller, "Swinging", AnimatorParameterType::boolean);
  addParameter(controller, "Alert", AnimatorParameterType::trigger);
  when(addTransition(controller, "Idle", "Swing"), "Swinging");
  when(addTransition(controller, std::string(AnimatorTransition::kAnyState), "Swing"), "Alert");
  ReadContext context;
  controller.link(context);

  Animator* guard = nullptr;
  Animator* swinger = nullptr;
  defineWorld("Stage", [&](World& w) {
    auto make = [&](const char* name) {
      Entity& e = w.createEntity(name);
      auto& events = e.addComponent<EventLog>();
      events.label = name;
      events.journal = &journal;
      return &e.addComponent<Animator>();
    };
    // The guard is the sleeper.
    if (guardFirst) guard = make("guard");
    swinger = make("swinger");
    if (!guardFirst) guard = make("guard");
  });
  runtime.loadWorld("Stage");
  runtime.frame(0.0f);
  journal.take();
  guard->setController(&controller);
  swinger->setController(&controller);
  swinger->setBool("Swinging", true);
  // The swinger's hit alerts the guard.
  swinger->entity().getComponent<EventLog>()->reaction = [&](std::string_view) {
    guard->setTrigger("Alert");
  };
  const auto& phase = world().system<AnimationWorld>();
  frames(3, 0.25f);  // the guard falls asleep in Idle; the swinger is at 0.75
  const std::uint64_t before = phase.evaluatedSteps();

  frames(1, 0.25f);  // the hit at 0.8
  EXPECT_THAT(journal.take(), ElementsAre("swinger:Hit"));
  if (guardFirst) {
    EXPECT_EQ(phase.evaluatedSteps() - before, 1u) << "the guard's place had passed";
    EXPECT_EQ(guard->currentState()->name, "Idle");
    EXPECT_EQ(guard->stateTime(), 1.0);
  } else {
    EXPECT_EQ(phase.evaluatedSteps() - before, 2u);
    EXPECT_EQ(guard->currentState()->name, "Swing");
    EXPECT_EQ(guard->stateTime(), 0.25) << "the whole frame played in the new state";
  }
  frames(1, 0.25f);
  EXPECT_EQ(guard->currentState()->name, "Swing");
  EXPECT_EQ(guard->stateTime(), guardFirst ? 0.25 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(Order, WakeInThePhaseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Before" : "After"; });

}  // namespace
}  // namespace engine::animation_test
