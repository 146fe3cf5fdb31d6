// Tween controls: start value read at first play, delay, rewind / restart / kill (by handle and by
// target) and their callbacks, loops, the two clocks, dead targets and stale handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/core/transform.hpp"
#include "tween_fixture.hpp"

namespace engine::tween_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// The two points are 3 apart in x, so halfway through with the default ease, which has covered
// 0.75 of the way, x is 1 + 3 * 0.75 = 3.25.
constexpr glm::vec3 kStart{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kEnd{4.0f, 0.0f, 0.0f};

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEndsAndRestartReplaysFromIt) {
  // Keeping the tween after completion is what leaves the handle valid for the restart and the
  // rewind further down.
  const TweenHandle handle =
      tweens().moveLocalTo(box(), kEnd, 1.0f).delay(0.5f).keepAfterCompletion();
  frames(1);
  expectExactly(box().localPosition(), glm::vec3(0.0f));
  box().setLocalPosition({2.0f, 0.0f, 0.0f});  // moved before the tween begins
  frames(3);                                   // delay over, then 0.5 s of play
  expectNear(box().localPosition(), {2.0f + 2.0f * 0.75f, 0.0f, 0.0f});
  frames(2);
  ASSERT_TRUE(tweens().completed(handle));

  // Restart puts the target back at the remembered start of 2 at once, before any frame runs. It
  // does not read the start again, or the box would stay at 4.
  tweens().restart(handle);
  expectExactly(box().localPosition(), {2.0f, 0.0f, 0.0f});
  frames(2);  // the delay is waited again
  expectExactly(box().localPosition(), {2.0f, 0.0f, 0.0f});
  frames(4);
  expectExactly(box().localPosition(), kEnd);

  tweens().rewind(handle);
  expectExactly(box().localPosition(), {2.0f, 0.0f, 0.0f});
}

TEST_F(TweenFixture, WhatADelayLeavesOfAFrameMovesTheTween) {
  // The delay ends 0.05 s into the second frame, and the other 0.2 s must count as play. With a
  // linear ease x is then 4 * 0.2 = 0.8; a tween that dropped the remainder would still be at 0.
  tweens().moveLocalTo(box(), kEnd, 1.0f).delay(0.3f).ease(Ease::linear);
  frames(2);  // 0.5 s: 0.2 s after the delay
  expectNear(box().localPosition(), kEnd * 0.2f);
}

// One way to interrupt a tween, held as a member function pointer so that a single test body can
// run them all, with what must be seen afterwards.
struct ControlCase {
  const char* name;
  void (TweenManager::*control)(TweenHandle);
  float xAtOnce;  // right after the control, halfway through (x = 3.25)
  float xLater;   // once the tween would have had time to finish
  int completions;
};

// GoogleTest finds this overload through the namespace of ControlCase and prints the name instead
// of the raw bytes of the struct.
void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

class Controls : public TweenFixture, public ::testing::WithParamInterface<ControlCase> {};

// The tween is not kept, so its handle is dead at the end in all three cases: killed, rewound, or
// restarted and then completed.
TEST_P(Controls, LeaveTheTargetAndCallBackAsTheyShould) {
  const ControlCase& c = GetParam();
  box().setLocalPosition(kStart);
  Listener& l = listener();
  const TweenHandle handle =
      tweens().moveLocalTo(box(), kEnd, 1.0f).onComplete(l, [&l] { l.completed(); });
  frames(2);
  ASSERT_FLOAT_EQ(box().localPosition().x, 3.25f);
  (tweens().*c.control)(handle);
  EXPECT_EQ(box().localPosition().x, c.xAtOnce);
  // Two seconds is twice the duration, so a tween that was wrongly still running would have moved
  // the box or called back by now.
  frames(8);
  EXPECT_EQ(box().localPosition().x, c.xLater);
  EXPECT_EQ(l.completions, c.completions);
  EXPECT_FALSE(tweens().alive(handle));
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Controls,
    ::testing::Values(ControlCase{"Kill", &TweenManager::kill, 3.25f, 3.25f, 0},
                      ControlCase{"Rewind", &TweenManager::rewind, 1.0f, 1.0f, 0},
                      ControlCase{"Restart", &TweenManager::restart, 1.0f, 4.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one kept tween through completion, restart from the middle, rewind and kill. The
// callback count tells them apart: it rises only when a play reaches its end, so the interrupted
// plays add nothing.
TEST_F(TweenFixture, AKeptTweenCompletesEachTimeItIsPlayedAndSurvivesRewind) {
  Listener& l = listener();
  box().setLocalScale(glm::vec3(1.0f));
  const TweenHandle punch = tweens()
                                .punchScale(box(), glm::vec3(0.25f), 0.5f, 10, 1.0f)
                                .unscaled()
                                .keepAfterCompletion()
                                .onComplete(l, [&l] { l.completed(); });
  frames(3);
  EXPECT_TRUE(tweens().completed(punch));
  EXPECT_EQ(l.completions, 1);

  tweens().restart(punch);
  // One frame is half of the 0.5 s punch, so the scale is caught away from its start.
  frames(1);
  EXPECT_NE(box().localScale().x, 1.0f);
  tweens().restart(punch);  // a hit during the punch starts it over from the first start value
  expectExactly(box().localScale(), glm::vec3(1.0f));
  frames(2);
  EXPECT_EQ(l.completions, 2);

  tweens().restart(punch);
  frames(1);
  // Rewinding a kept tween stops it but leaves it alive, ready for another restart. The four
  // frames below show that it does not resume by itself.
  tweens().rewind(punch);
  expectExactly(box().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(tweens().alive(punch));
  EXPECT_FALSE(tweens().playing(punch));
  frames(4);
  EXPECT_EQ(l.completions, 2);

  // Keeping a tween protects it from completion and rewind, not from kill.
  tweens().kill(punch);
  EXPECT_FALSE(tweens().alive(punch));
}

TEST_F(TweenFixture, RewindAllAndKillAllReachOnlyTheTweensOfThatTarget) {
  box().setLocalPosition(kStart);
  tweens().moveLocalTo(box(), kEnd, 1.0f);
  tweens().scaleTo(box(), glm::vec3(3.0f), 1.0f);
  const TweenHandle elsewhere = tweens().moveLocalTo(other(), kEnd, 1.0f);
  frames(2);

  // Both tweens of the box go back, the move and the scale, while the one on the other transform
  // plays on.
  tweens().rewindAll(box());
  expectExactly(box().localPosition(), kStart);
  expectExactly(box().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(tweens().playing(elsewhere));

  tweens().moveLocalTo(box(), kEnd, 1.0f);
  frames(1);
  const glm::vec3 reached = box().localPosition();
  tweens().killAll(box());
  // Targets are matched by the object that was passed in, so naming the entity must not reach a
  // tween made on its transform. The other box still has its move running here and must arrive at
  // its end.
  tweens().killAll(entity("Box"));  // the entity is not the transform: nothing of it is tweened
  frames(4);
  expectExactly(box().localPosition(), reached);
  expectExactly(other().localPosition(), kEnd);
  // Nothing was kept, so rewound, killed and finished tweens alike have left the manager.
  EXPECT_EQ(tweens().liveCount(), 0u);
}

// The second tween starts from a colour the first has already turned partly red. That start must
// not be the last one written back, so the older tween's white has to win.
TEST_F(TweenFixture, RewindAllOfATargetTweenedTwiceEndsAtTheOlderStart) {
  const glm::vec4 white{1.0f};
  swatch().setColor(white);
  tweens().tweenColor(swatch(), &Swatch::color, &Swatch::setColor, {1, 0, 0, 1}, 1.0f);
  frames(1);
  tweens().tweenColor(swatch(), &Swatch::color, &Swatch::setColor, {0, 0, 1, 1}, 1.0f);
  frames(1);
  tweens().rewindAll(swatch());
  expectExactly(swatch().color(), white);
}

// The x seen after each frame also fixes how long the tween lives, since sampling stops once its
// handle is dead.
struct LoopCase {
  const char* name;
  int count;
  LoopMode mode;
  std::vector<float> xEachFrame;  // until the tween is gone
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// A pass of 0.5 s takes two frames, and x moves by 2 in each. Yoyo turns round at 4 and heads
// back, giving 2, 4, 2, 0. Restart mode shows 0 where one pass meets the next, because that frame
// already belongs to the new pass; only the last pass shows 4.
TEST_P(Loops, PlayTheirCountInTheirDirection) {
  const LoopCase& c = GetParam();
  const TweenHandle handle =
      tweens().moveLocalTo(box(), kEnd, 0.5f).ease(Ease::linear).loops(c.count, c.mode);
  std::vector<float> seen;
  // The limit of 20 frames ends the test even if a tween never finishes.
  for (int i = 0; i < 20 && tweens().alive(handle); ++i) {
    frames(1);
    seen.push_back(box().localPosition().x);
  }
  EXPECT_THAT(seen, ElementsAreArray(c.xEachFrame));
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"YoyoThree", 3, LoopMode::yoyo, {2, 4, 2, 0, 2, 4}},
                      LoopCase{"YoyoTwoEndsAtTheStart", 2, LoopMode::yoyo, {2, 4, 2, 0}},
                      LoopCase{"RestartTwo", 2, LoopMode::restart, {2, 0, 2, 4}},
                      LoopCase{"Once", 1, LoopMode::yoyo, {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
  Listener& l = listener();
  const TweenHandle pulse =
      tweens().scaleTo(box(), glm::vec3(1.05f), 0.5f).loops(-1, LoopMode::yoyo).onComplete(l, [&l] {
        l.completed();
      });
  // 401 frames are 100.25 s, or 200.5 passes of 0.5 s. After an even number of passes the scale is
  // on its way out again, which puts it strictly between 1 and 1.05.
  frames(401);  // 200 loops and a half
  EXPECT_TRUE(tweens().playing(pulse));
  EXPECT_EQ(l.completions, 0);
  EXPECT_GT(box().localScale().x, 1.0f);
  EXPECT_LT(box().localScale().x, 1.05f);
}

TEST_F(TweenFixture, AtTimeScaleZeroOnlyUnscaledTweensMove) {
  runtime.time().setTimeScale(0.0f);
  const TweenHandle scaled = tweens().moveLocalTo(box(), kEnd, 1.0f);
  // The delay must run on the unscaled clock too: 0.25 s of delay and 1 s of play fill the five
  // frames exactly.
  const TweenHandle unscaled = tweens().moveLocalTo(other(), kEnd, 1.0f).unscaled().delay(0.25f);
  frames(5);
  expectExactly(box().localPosition(), glm::vec3(0.0f));
  expectExactly(other().localPosition(), kEnd);
  EXPECT_FALSE(tweens().alive(unscaled));

  runtime.time().setTimeScale(1.0f);
  frames(4);
  expectExactly(box().localPosition(), kEnd);
  EXPECT_FALSE(tweens().alive(scaled));
}

// The callback's owner stays alive, so a count of zero shows that losing the target is not treated
// as completing. The captured log writes each line's level, so an error report would show up in
// its text.
TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedStopsSilently) {
  Listener& l = listener();
  const TweenHandle doomed =
      tweens().moveLocalTo(other(), kEnd, 1.0f).onComplete(l, [&l] { l.completed(); });
  const TweenHandle survivor = tweens().moveLocalTo(box(), kEnd, 1.0f);
  frames(1);
  entity("Other").destroy();
  frames(4);
  EXPECT_FALSE(tweens().alive(doomed));
  EXPECT_EQ(l.completions, 0);
  EXPECT_FALSE(tweens().alive(survivor));
  expectExactly(box().localPosition(), kEnd);
  EXPECT_THAT(log.text(), Not(HasSubstr("error")));
}

TEST_F(TweenFixture, ACallbackWhoseOwnerIsDestroyedIsDropped) {
  int ownedCalls = 0;
  int freeCalls = 0;
  // The callback counts in a local variable rather than in the listener, so a wrong call after the
  // listener is destroyed would still be seen. The tween itself must reach its end, as only its
  // callback is dropped.
  tweens().moveLocalTo(box(), kEnd, 0.5f).onComplete(listener(), [&ownedCalls] { ++ownedCalls; });
  tweens().moveLocalTo(other(), kEnd, 0.5f).onComplete([&freeCalls] { ++freeCalls; });
  entity("Observer").destroy();
  frames(2);
  expectExactly(box().localPosition(), kEnd);
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(freeCalls, 1);
}

TEST_F(TweenFixture, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
  Listener& l = listener();
  // The throwing tween is made first, so an exception that escaped the update could leave the
  // second one unmoved.
  tweens().moveLocalTo(box(), kEnd, 0.25f).onComplete(l, [] { throw std::runtime_error("boom"); });
  tweens().moveLocalTo(other(), kEnd, 0.25f);
  frames(1);
  expectExactly(other().localPosition(), kEnd);
  EXPECT_THAT(log.text(), HasSubstr("boom"));
}

// The box must still be at 4 after the frame in which the first tween completes. One frame later
// the new tween is halfway through its 0.5 s, at x = 2.
TEST_F(TweenFixture, ATweenMadeInACompletionCallbackFirstMovesNextFrame) {
  TweenManager& t = tweens();
  Transform& target = box();
  t.moveLocalTo(target, kEnd, 0.5f).onComplete([&t, &target] {
    t.moveLocalTo(target, glm::vec3(0.0f), 0.5f).ease(Ease::linear);
  });
  frames(2);
  expectExactly(box().localPosition(), kEnd);
  frames(1);
  expectExactly(box().localPosition(), {2.0f, 0.0f, 0.0f});
}

TEST_F(TweenFixture, DeadAndDefaultHandlesControlNothing) {
  const TweenHandle none;
  tweens().kill(none);
  tweens().rewind(none);
  tweens().restart(none);
  EXPECT_FALSE(tweens().alive(none));

  box().setLocalPosition(kStart);
  const TweenHandle waiting = tweens().moveLocalTo(box(), kEnd, 1.0f).delay(1.0f);
  tweens().kill(waiting);  // never started: the target stays as it is
  // Eight frames cover the delay and the full duration, so a tween that survived the kill would
  // have reached its end.
  frames(8);
  expectExactly(box().localPosition(), kStart);

  const TweenHandle next = tweens().moveLocalTo(box(), kEnd, 1.0f);
  // With the same index in both handles, something besides the index has to tell the old tween
  // from the new one. If the slot were not reused, the checks below would prove nothing.
  ASSERT_EQ(next.index, waiting.index);  // the slot was reused
  tweens().kill(waiting);
  tweens().rewind(waiting);
  EXPECT_TRUE(tweens().playing(next));
  frames(4);
  expectExactly(box().localPosition(), kEnd);
}

}  // namespace
}  // namespace engine::tween_test
