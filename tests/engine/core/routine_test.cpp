// Routines and delayed calls: where in the frame each wait ends, time scale, stopping, and what
// deactivation, disabling and destruction do to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Journal;
using test_support::Recorder;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

std::string frameOf(const Component& c) {
  return std::to_string(c.time().frameCount());
}

// Notes "tag began@frame", waits, then notes "tag@frame".
template <class Wait>
Routine noteAfter(Recorder& owner, std::string tag, Wait wait) {
  // The tag and the wait are parameters by value, so the coroutine frame keeps its own copies
  // while suspended. The owner is a reference and must outlive the routine.
  owner.journal->note(tag + " began@" + frameOf(owner));
  co_await wait;
  owner.journal->note(tag + "@" + frameOf(owner));
}

Routine tick(Recorder& owner, std::string tag) {
  // Never finishes by itself, so a missing tag in a later frame means that the routine was
  // stopped. The first note comes from the start, before any frame runs.
  for (;;) {
    owner.journal->note(tag);
    co_await NextFrame{};
  }
}

// Lives in a routine's frame and notes when that frame goes, finished or stopped.
struct FrameGone {
  Journal* journal;
  std::string tag;
  ~FrameGone() { journal->note(tag + " gone"); }
};

// The handle is taken by reference because it does not exist yet when the body starts:
// startRoutine runs up to the first wait and only then returns the value for the caller to assign.
Routine stopsItself(Recorder& owner, const RoutineHandle& self) {
  FrameGone gone{owner.journal, "self"};
  owner.journal->note("first");
  co_await NextFrame{};
  // Stopping does not cut the body off here: it runs on to its next wait, so "stopped" is still
  // noted, and then the frame is destroyed instead of being resumed.
  owner.stopRoutine(self);
  owner.journal->note("stopped");
  co_await NextFrame{};
  owner.journal->note("resumed after stopping itself");
}

Routine endsAtOnce(Recorder& owner) {
  owner.journal->note("once");
  // Makes this a coroutine although it has no wait; it finishes inside the startRoutine call, so
  // the handle it gives is already stale.
  co_return;
}

Routine throwsAfterAWait(Recorder&) {
  co_await NextFrame{};
  throw std::runtime_error("sunk after a wait");
}

Routine throwsAtOnce(bool really) {
  // Thrown inside a coroutine body, so the exception goes to the routine's promise and not
  // straight to whoever called this function.
  if (really) throw std::runtime_error("sunk at once");
  co_return;
}

// Methods that delayed calls can name.
class Pinger : public Recorder {
 public:
  // Pairs the names given to invoke with member functions; naming them from inside the class is
  // what lets ping and spawn stay private.
  static constexpr auto methods() {
    return std::tuple{method("Ping", &Pinger::ping), method("Spawn", &Pinger::spawn)};
  }

 private:
  void ping() { note("ping@" + frameOf(*this)); }
  void spawn() { startRoutine(noteAfter(*this, "spawned", NextFrame{})); }
};

class RoutineTest : public test_support::RuntimeFixture {
 protected:
  void SetUp() override {
    // The order of creation matters: secondWorker picks index 2 of all recorders, which is W2
    // after Probe and W1.
    defineWorld("Island", [](World& w) {
      addRecorder(w.createEntity("Probe"));
      addRecorder(w.createEntity("Worker", &w.createEntity("Site")), "W1");
      addRecorder(*w.findEntity("Site/Worker"), "W2");
      addRecorder<Pinger>(w.createEntity("Pinger"));
    });
    load("Island");
    // Loading already ran frame 1, which leaves the game clock at 0.25 s. Dropping its notes lets
    // a test list only what it causes itself.
    journal.take();
  }

  Recorder& worker() { return component("Site/Worker"); }
  Recorder& secondWorker() { return *world().findAll<Recorder>()[2]; }
};

struct WaitCase {
  const char* name;
  std::function<Routine(Recorder&)> start;
  // Counted from frame 2, at 0.5 s. A wait of 0.3 s is due at 0.8 s: frame 3 is at 0.75 s, too
  // early, so it ends in frame 4 at 1.0 s, 2 frames later. A wait of zero seconds still costs one
  // frame.
  int framesLater;
  const char* resumesAfter;  // the hook written just before it resumed
};

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The routine starts from the probe's update; it runs at once up to its first wait.
TEST_P(WaitKindTest, ResumesInItsPlaceInTheFrame) {
  Recorder& probe = component("Probe");
  // Without the frame hooks in the journal there would be no line before the resumption to tell
  // which phase of the frame it belongs to.
  probe.recordFrameHooks = true;
  probe.reaction = [&, started = false](std::string_view hook) mutable {
    // The flag lives in the mutable lambda, so later updates do not start further routines.
    if (hook != "update" || started) return;
    started = true;
    probe.startRoutine(GetParam().start(probe));
  };

  frames(4);

  const Lines lines = journal.take();
  // Finds the first line with the prefix and returns the frame number after its '@' together with
  // the line before it. For "w began@2" that is 2 and "Probe:update". A match on the very first
  // line has nothing before it and counts as a failure.
  auto at = [&](const std::string& prefix) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    EXPECT_NE(it, lines.end()) << prefix;
    EXPECT_NE(it, lines.begin()) << prefix;
    if (it == lines.end() || it == lines.begin()) return std::pair<int, std::string>{-1, ""};
    return std::pair{std::stoi(it->substr(it->find('@') + 1)), *(it - 1)};
  };
  const auto [began, beganAfter] = at("w began@");
  const auto [resumed, resumedAfter] = at("w@");
  EXPECT_EQ(began, 2);
  EXPECT_EQ(beganAfter, "Probe:update");
  EXPECT_EQ(resumed - began, GetParam().framesLater);
  EXPECT_EQ(resumedAfter, GetParam().resumesAfter);
}

// Frames are 0.25 s long; the routine begins in frame 2, at 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitKindTest,
    ::testing::Values(
        WaitCase{"NextFrame", [](Recorder& r) { return noteAfter(r, "w", NextFrame{}); }, 1,
                 "Probe:update"},
        WaitCase{"EndOfFrame", [](Recorder& r) { return noteAfter(r, "w", EndOfFrame{}); }, 0,
                 "Probe:lateUpdate"},
        WaitCase{"GameSeconds", [](Recorder& r) { return noteAfter(r, "w", WaitSeconds{0.5f}); }, 2,
                 "Probe:update"},
        WaitCase{"GameSecondsEndOnAFrame",
                 [](Recorder& r) { return noteAfter(r, "w", WaitSeconds{0.3f}); }, 2,
                 "Probe:update"},
        WaitCase{"ZeroSeconds", [](Recorder& r) { return noteAfter(r, "w", WaitSeconds{0.0f}); }, 1,
                 "Probe:update"},
        WaitCase{"UnscaledSeconds",
                 [](Recorder& r) { return noteAfter(r, "w", WaitUnscaledSeconds{0.5f}); }, 2,
                 "Probe:update"},
        WaitCase{"Until",
                 [](Recorder& r) {
                   // Evaluated when the routine is made, in frame 2, so due is 4. The condition
                   // copies this number and a pointer to the clock, which keeps it valid after
                   // this lambda returns.
                   const std::uint64_t due = r.time().frameCount() + 2;
                   const Time* time = &r.time();
                   return noteAfter(r, "w", WaitUntil{[=] { return time->frameCount() >= due; }});
                 },
                 2, "Probe:update"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsAndDelayedCallsButNotUnscaledWaits) {
  Pinger& pinger = component<Pinger>("Pinger");
  pinger.startRoutine(noteAfter(pinger, "game", WaitSeconds{0.5f}));
  pinger.startRoutine(noteAfter(pinger, "real", WaitUnscaledSeconds{0.5f}));
  pinger.invoke("Ping", 0.5f);
  // Drops the two "began" notes, which were written during the startRoutine calls.
  journal.take();

  runtime.time().setTimeScale(0.0f);
  frames(4);
  // The unscaled wait began at 0.25 s and is due at 0.75 s, which is frame 3, although game time
  // stands still.
  EXPECT_EQ(journal.take(), Lines{"real@3"});
  EXPECT_EQ(runtime.time().time(), 0.25);

  runtime.time().setTimeScale(1.0f);
  frames(2);
  // Frames 2 to 5 were frozen at 0.25 s of game time. Frame 6 brings it to 0.5 s and frame 7 to
  // 0.75 s, where both 0.5 s waits end, the routine ahead of the delayed call.
  EXPECT_EQ(journal.take(), (Lines{"game@7", "Pinger:ping@7"}));
}

TEST_F(RoutineTest, StoppingByHandleEndsOnlyThatRoutineAndStaleHandlesAreHarmless) {
  Recorder& w = worker();
  const RoutineHandle a = w.startRoutine(tick(w, "a"));
  const RoutineHandle b = w.startRoutine(tick(w, "b"));
  const RoutineHandle finished = w.startRoutine(endsAtOnce(w));
  EXPECT_EQ(journal.take(), (Lines{"a", "b", "once"}));

  w.stopRoutine(a);
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"b"});

  // Three kinds of handle with nothing to stop: already stopped, already finished, and never
  // assigned. None of them may disturb b.
  w.stopRoutine(a);
  w.stopRoutine(finished);
  w.stopRoutine(RoutineHandle{});
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"b"});
  EXPECT_FALSE(world().scheduler().running(a));
  EXPECT_TRUE(world().scheduler().running(b));

  w.stopAllRoutines();
  frames(1);
  EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(RoutineTest, ARoutineStoppingItselfDoesNotResume) {
  Recorder& w = worker();
  RoutineHandle self;
  // The routine holds a reference to self, so the assignment made after its first part has run is
  // what it reads when it resumes.
  self = w.startRoutine(stopsItself(w, self));
  EXPECT_EQ(journal.take(), Lines{"first"});

  frames(3);

  // "self gone" shows that the coroutine frame was destroyed and its locals with it, not merely
  // left suspended.
  EXPECT_EQ(journal.take(), (Lines{"stopped", "self gone"}));
  EXPECT_FALSE(world().scheduler().running(self));
}

TEST_F(RoutineTest, DeactivationStopsEveryRoutineOfTheEntityButDisablingStopsNone) {
  Recorder& w1 = worker();
  Recorder& w2 = secondWorker();
  ASSERT_EQ(w2.label, "W2");
  w1.startRoutine(tick(w1, "w1"));
  w2.startRoutine(tick(w2, "w2"));
  journal.take();

  w2.setEnabled(false);
  frames(1);
  // W2 is disabled, yet its routine still ticks: routines depend on the entity being active, not
  // on the component being enabled.
  EXPECT_EQ(journal.take(), (Lines{"W2:disable", "w1", "w2"}));

  Entity& site = entity("Site");
  site.setActive(false);
  frames(1);
  site.setActive(true);
  frames(1);
  // W2 was disabled already, so it notes neither hook here. No tick follows the reactivation, so
  // stopped routines are not resumed by it.
  EXPECT_EQ(journal.take(), (Lines{"W1:disable", "W1:enable"}))
      << "the disabled component's routine stopped too, and none came back";
}

TEST_F(RoutineTest, ARoutineStartedWhileTheEntityIsInactiveNeverRuns) {
  Entity& site = entity("Site");
  site.setActive(false);
  journal.take();

  const RoutineHandle handle = worker().startRoutine(noteAfter(worker(), "late", NextFrame{}));
  frames(1);
  site.setActive(true);
  frames(2);

  // An empty handle tells the caller that nothing was started. Even the "late began" note is
  // missing, so the body did not run up to its first wait.
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal.take(), (Lines{"W1:enable", "W2:enable"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyTheRoutineThatThrewAndIsLogged) {
  Recorder& w = worker();
  w.startRoutine(tick(w, "tick"));
  w.startRoutine(throwsAfterAWait(w));
  // The exception must not leave startRoutine, or the test would end here and the next routine
  // would not be started.
  w.startRoutine(throwsAtOnce(true));
  w.startRoutine(noteAfter(
      w, "until", WaitUntil{[]() -> bool { throw std::runtime_error("sunk in a condition"); }}));
  journal.take();

  frames(3);

  // One tick for each of the three frames: the failures around it do not keep the scheduler from
  // resuming the other routine.
  EXPECT_EQ(journal.take(), (Lines{"tick", "tick", "tick"}));
  for (const char* message : {"sunk after a wait", "sunk at once", "sunk in a condition"}) {
    // A log entry names the entity path, the component type and the exception's message, so a
    // failure can be traced to its owner.
    EXPECT_THAT(log.text(),
                HasSubstr("Site/Worker.engine::test_support::Recorder: " + std::string(message)));
  }
}

struct DelayedCase {
  const char* name;
  // Runs before "Ping" is asked for, so a delayed call made here with the same delay is the
  // earlier of the two.
  std::function<void(Pinger&)> then;
  Lines expected;
};

class DelayedCallTest : public RoutineTest, public ::testing::WithParamInterface<DelayedCase> {};

// "Ping" is asked for after frame 1 (0.25 s) to run 0.5 s later: due in frame 3.
TEST_P(DelayedCallTest, RunsOnceOnGameTimeUnlessItsOwnerIsDestroyed) {
  Pinger& pinger = component<Pinger>("Pinger");
  // In the OwnerDestroyed case the next line still calls the component after destroy(), so this
  // relies on the object outliving that call.
  GetParam().then(pinger);
  pinger.invoke("Ping", 0.5f);

  frames(5);

  EXPECT_EQ(journal.take(), GetParam().expected);
}

// Inactive entities and disabled components still get their delayed calls, unlike routines, which
// deactivation stops. In the last case both calls are due in frame 3 and run in the order they
// were asked for; the spawned routine waits for NextFrame from there and so resumes in frame 4,
// not later in frame 3.
INSTANTIATE_TEST_SUITE_P(
    DelayedCalls, DelayedCallTest,
    ::testing::Values(DelayedCase{"Plain", [](Pinger&) {}, {"Pinger:ping@3"}},
                      DelayedCase{"EntityInactive",
                                  [](Pinger& p) { p.entity().setActive(false); },
                                  {"Pinger:disable", "Pinger:ping@3"}},
                      DelayedCase{"ComponentDisabled",
                                  [](Pinger& p) { p.setEnabled(false); },
                                  {"Pinger:disable", "Pinger:ping@3"}},
                      DelayedCase{"OwnerDestroyed",
                                  [](Pinger& p) { p.entity().destroy(); },
                                  {"Pinger:disable", "Pinger:destroy"}},
                      DelayedCase{"EarlierCallStartsARoutine",
                                  [](Pinger& p) { p.invoke("Spawn", 0.5f); },
                                  {"spawned began@3", "Pinger:ping@3", "spawned@4"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
