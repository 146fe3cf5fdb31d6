// Every tween kind: where it is halfway (with the default ease) and that it lands exactly on its
// end; punches and shakes swing about their start and land exactly back on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <ostream>
#include <vector>

#include "engine/core/euler.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "tween_fixture.hpp"

namespace engine::tween_test {
namespace {

// Widening each value to four components lets one test body compare positions, scales, rotations
// and colours alike. A vec3 gets a zero as its last component, so expected values must end in 0 as
// well.
glm::vec4 pack(glm::vec3 v) {
  return {v, 0.0f};
}
// The order is x, y, z, w, the same for the value read and the value expected.
glm::vec4 pack(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}

// One kind of tween: how to make it, how to read what it changes, and what must be read on the way
// and at the end.
struct KindCase {
  const char* name;
  // Gets both the transform and the swatch, and uses whichever one the kind works on.
  std::function<TweenHandle(TweenManager&, Transform&, Swatch&)> make;
  std::function<glm::vec4(const Transform&, const Swatch&)> read;
  glm::vec4 start, halfway, end;
};

// Gives failure messages the case name in place of a dump of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenKinds : public TweenFixture, public ::testing::WithParamInterface<KindCase> {};

// Every case lasts 1 s, so two frames reach the middle and two more the end. The middle is checked
// with a tolerance because it is computed, while the end has to be exact.
TEST_P(TweenKinds, IsThreeQuartersThereHalfwayAndEndsExactlyOnItsEnd) {
  const KindCase& c = GetParam();
  const TweenHandle handle = c.make(tweens(), box(), swatch());
  frames(2);  // 0.5 s of 1 s: the default ease (out-quad) has covered 0.75 of the way
  const glm::vec4 halfway = c.read(box(), swatch());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(halfway[i], c.halfway[i], 1e-5f) << "component " << i;
  frames(2);
  expectExactly(c.read(box(), swatch()), c.end);
  EXPECT_FALSE(tweens().alive(handle));
  // A further frame shows that nothing moves the target once its tween is gone.
  frames(1);
  expectExactly(c.read(box(), swatch()), c.end);
}

// Built with the same conversion as the halfway rotation. From no rotation, 0.75 of -120 degrees
// is the -90 degrees expected in the middle.
const glm::quat kTurned = math::fromEuler({-120.0f, 0.0f, 0.0f});

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenKinds,
    ::testing::Values(
        KindCase{"MoveWorld",
                 [](TweenManager& t, Transform& box, Swatch&) {
                   // The box has no parent and starts at the origin, so halfway is simply 0.75 of
                   // the end: 3 * 0.75 = 2.25.
                   return t.moveTo(box, {3.0f, -2.0f, 5.0f}, 1.0f);
                 },
                 [](const Transform& box, const Swatch&) { return pack(box.position()); },
                 {0, 0, 0, 0},
                 {2.25f, -1.5f, 3.75f, 0},
                 {3, -2, 5, 0}},
        KindCase{"MoveLocal",
                 [](TweenManager& t, Transform& box, Swatch&) {
                   return t.moveLocalTo(box, {1.0f, 2.0f, 3.0f}, 1.0f);
                 },
                 [](const Transform& box, const Swatch&) { return pack(box.localPosition()); },
                 {0, 0, 0, 0},
                 {0.75f, 1.5f, 2.25f, 0},
                 {1, 2, 3, 0}},
        KindCase{"RotateLocal",
                 [](TweenManager& t, Transform& box, Swatch&) {
                   return t.rotateLocalTo(box, {-120.0f, 0.0f, 0.0f}, 1.0f);
                 },
                 [](const Transform& box, const Swatch&) { return pack(box.localRotation()); },
                 pack(glm::quat(1, 0, 0, 0)), pack(math::fromEuler({-90.0f, 0.0f, 0.0f})),
                 pack(kTurned)},
        KindCase{"Scale",
                 [](TweenManager& t, Transform& box, Swatch&) {
                   // Starts from a scale of 1, so the axes go different ways: 1 + 0.75 * 1 = 1.75,
                   // 1 - 0.75 * 0.5 = 0.625 and 1 - 0.75 * 1 = 0.25. An end of zero must be
                   // reached exactly too.
                   return t.scaleTo(box, {2.0f, 0.5f, 0.0f}, 1.0f);
                 },
                 [](const Transform& box, const Swatch&) { return pack(box.localScale()); },
                 {1, 1, 1, 0},
                 {1.75f, 0.625f, 0.25f, 0},
                 {2, 0.5f, 0, 0}},
        KindCase{"Colour",
                 [](TweenManager& t, Transform&, Swatch& s) {
                   // Alpha is tweened along with the other channels: 1 - 0.75 * 1 = 0.25 halfway.
                   return t.tweenColor(s, &Swatch::color, &Swatch::setColor,
                                       {0.2f, 0.4f, 0.6f, 0.0f}, 1.0f);
                 },
                 [](const Transform&, const Swatch& s) { return s.color(); },
                 {1, 1, 1, 1},
                 {0.4f, 0.55f, 0.7f, 0.25f},
                 {0.2f, 0.4f, 0.6f, 0}},
        KindCase{"FloatProperty",
                 [](TweenManager& t, Transform&, Swatch& s) {
                   // The first function reads the start value from the swatch, here 0, and the
                   // second writes each step, so halfway is 0.8 * 0.75 = 0.6.
                   return t.tweenFloat(
                       s, [](const Swatch& w) { return w.fill; },
                       [](Swatch& w, float f) { w.fill = f; }, 0.8f, 1.0f);
                 },
                 [](const Transform&, const Swatch& s) { return glm::vec4(s.fill, 0, 0, 0); },
                 {0, 0, 0, 0},
                 {0.6f, 0, 0, 0},
                 {0.8f, 0, 0, 0}},
        KindCase{"Value",
                 [](TweenManager& t, Transform&, Swatch& s) {
                   // Both ends are given and no getter is passed, so the start is 2 even though
                   // the fill is 0 beforehand. Halfway is 2 + 4 * 0.75 = 5.
                   return t.value(s, 2.0f, 6.0f, 1.0f, [](Swatch& w, float v) { w.fill = v; });
                 },
                 [](const Transform&, const Swatch& s) { return glm::vec4(s.fill, 0, 0, 0); },
                 {0, 0, 0, 0},
                 {5.0f, 0, 0, 0},
                 {6.0f, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The target is a world position, and the parent's offset and scale have to be undone to get the
// local one: (4 - 10) / 2 = -3 along x and 4 / 2 = 2 along y and z. The conversion may round,
// hence the tolerance.
TEST_F(TweenFixture, MoveToWorksInWorldSpaceUnderAParent) {
  Entity& parent = world().createEntity("Parent");
  parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
  parent.transform().setLocalScale(glm::vec3(2.0f));
  Entity& child = world().createEntity("Child", &parent);
  tweens().moveTo(child.transform(), {4.0f, 4.0f, 4.0f}, 0.5f);
  frames(2);
  expectNear(child.transform().position(), {4.0f, 4.0f, 4.0f});
  expectNear(child.transform().localPosition(), {-3.0f, 2.0f, 2.0f});
}

// --- punches and shakes ----------------------------------------------------------------------

struct SwingCase {
  const char* name;
  // Runs before the tween is made and gives the box a start other than the default, so that
  // landing on zero, one or no rotation cannot pass for landing on the start.
  std::function<void(Transform&)> place;
  // Returns the handle by which the test learns that the swing is over.
  std::function<TweenHandle(TweenManager&, Transform&)> make;
  std::function<glm::vec4(const Transform&)> read;
};

glm::vec4 localPositionOf(const Transform& t) {
  return pack(t.localPosition());
}
glm::vec4 localScaleOf(const Transform& t) {
  return pack(t.localScale());
}
glm::vec4 localRotationOf(const Transform& t) {
  return pack(t.localRotation());
}

void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.name;
}

class Swings : public TweenFixture, public ::testing::WithParamInterface<SwingCase> {};

// The end state alone would also fit a tween that did nothing, so the test records the widest
// distance from the start and requires a visible swing. The start is read back from the box after
// placing it, which makes the final exact comparison fair for rotations as well.
TEST_P(Swings, SwingAwayFromTheStartAndEndExactlyOnIt) {
  const SwingCase& c = GetParam();
  c.place(box());
  const glm::vec4 start = c.read(box());
  const TweenHandle handle = c.make(tweens(), box());
  float widest = 0.0f;
  // The limit is 200 frames, a little over 3 s, while the longest case lasts 0.8 s; the assertion
  // after the loop catches a tween that never ends.
  for (int i = 0; i < 200 && tweens().alive(handle); ++i) {
    // The usual 0.25 s frame would step over the whole 0.1 s position punch and see no swing. At
    // 1/64 s that punch gets about six frames.
    runtime.frame(1.0f / 64.0f);
    widest = std::max(widest, glm::length(c.read(box()) - start));
  }
  ASSERT_FALSE(tweens().alive(handle));
  EXPECT_GT(widest, 0.01f);
  expectExactly(c.read(box()), start);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Swings,
    ::testing::Values(SwingCase{"PunchScale",
                                [](Transform& t) {
                                  t.setLocalScale({1.0f, 2.0f, 3.0f});
                                },
                                [](TweenManager& m, Transform& t) {
                                  return m.punchScale(t, glm::vec3(0.25f), 0.4f, 10, 1.0f);
                                },
                                localScaleOf},
                      SwingCase{"PunchPosition",
                                [](Transform& t) {
                                  t.setLocalPosition({1.0f, 2.0f, 3.0f});
                                },
                                [](TweenManager& m, Transform& t) {
                                  // The shortest case, and a punch towards negative y.
                                  return m.punchPosition(t, {0.0f, -0.3f, 0.0f}, 0.1f, 1, 0.1f);
                                },
                                localPositionOf},
                      SwingCase{"PunchRotation",
                                [](Transform& t) {
                                  // The start is already turned, so the swing has to be added to
                                  // it rather than replace it.
                                  t.setLocalRotation(math::fromEuler({0.0f, 30.0f, 0.0f}));
                                },
                                [](TweenManager& m, Transform& t) {
                                  return m.punchRotation(t, glm::vec3(10.0f), 0.8f, 2, 0.1f);
                                },
                                localRotationOf},
                      SwingCase{"ShakeRotationFading",
                                [](Transform& t) {
                                  t.setLocalRotation(math::fromEuler({0.0f, 45.0f, 0.0f}));
                                },
                                [](TweenManager& m, Transform& t) {
                                  return m.shakeRotation(t, 0.5f, 20.0f, 55, 150.0f, true);
                                },
                                localRotationOf},
                      SwingCase{
                          "ShakeRotationNotFading",
                          [](Transform& t) {
                            t.setLocalRotation(math::fromEuler({10.0f, 0.0f, 0.0f}));
                          },
                          [](TweenManager& m, Transform& t) {
                            // The strength is given per axis here, and fading is off. The exact
                            // return to the start cannot then rely on the swing dying down.
                            return m.shakeRotation(t, 0.3f, {0.0f, 0.0f, 15.0f}, 30, 90.0f, false);
                          },
                          localRotationOf}),
    [](const ::testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

class SwingShapes : public TweenFixture {
 protected:
  // Lowest and highest scale.x - 1 seen during a punch of +0.25 along x.
  std::pair<float, float> punchRange(float elasticity) {
    // The helper runs twice in one test, so each run sets its own start.
    box().setLocalScale(glm::vec3(1.0f));
    const TweenHandle handle =
        tweens().punchScale(box(), {0.25f, 0.0f, 0.0f}, 0.4f, 10, elasticity).ease(Ease::linear);
    // Both bounds begin at 0, so a punch that never dips below its start reports a lowest value of
    // 0.
    float lowest = 0.0f, highest = 0.0f;
    while (tweens().alive(handle)) {
      // Fine steps, about 51 over the 0.4 s, so that a sample falls close enough to the peak of a
      // swing.
      runtime.frame(1.0f / 128.0f);
      lowest = std::min(lowest, box().localScale().x - 1.0f);
      highest = std::max(highest, box().localScale().x - 1.0f);
    }
    return {lowest, highest};
  }

  // Plays the tween to its end and collects one rotation per frame. It reads the box, so the
  // handle must belong to a tween of the box.
  std::vector<glm::quat> sample(TweenHandle handle) {
    std::vector<glm::quat> samples;
    while (tweens().alive(handle)) {
      runtime.frame(1.0f / 64.0f);
      samples.push_back(box().localRotation());
    }
    return samples;
  }
};

// Full elasticity must carry the scale well past its start on the way back. With none it may
// return to the start but not cross it, apart from a rounding error of a millionth.
TEST_F(SwingShapes, PunchElasticitySetsHowFarItSwingsBackPastTheStart) {
  const auto [springyLow, springyHigh] = punchRange(1.0f);
  EXPECT_NEAR(springyHigh, 0.25f, 1e-3f);  // the first swing reaches the full strength
  EXPECT_LT(springyLow, -0.1f);
  const auto [stiffLow, stiffHigh] = punchRange(0.0f);
  EXPECT_NEAR(stiffHigh, 0.25f, 1e-3f);
  EXPECT_GE(stiffLow, -1e-6f);
}

TEST_F(SwingShapes, AShakeFollowsItsOwnSeed) {
  auto shake = [&](std::uint32_t seed) {
    // The handle is asked for explicitly because the lambda deduces its return type and would
    // otherwise return what seed() returns.
    return tweens().shakeRotation(box(), 0.5f, 30.0f, 20, 90.0f).seed(seed).handle();
  };
  // Each shake is played out before the next is made. A finished shake leaves the box exactly at
  // its start, so all three begin from the same rotation.
  const auto first = sample(shake(7));
  const auto again = sample(shake(7));
  const auto other = sample(shake(8));
  // Equal lengths are asserted first because the loop uses one index for all three lists.
  ASSERT_EQ(first.size(), again.size());
  ASSERT_EQ(first.size(), other.size());
  bool differs = false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    expectExactly(again[i], first[i]);
    // One clearly different sample is enough, since shakes with different seeds still agree at
    // their end.
    differs = differs || math::quatAngle(first[i], other[i]) > 1.0f;
  }
  EXPECT_TRUE(differs);
}

TEST_F(SwingShapes, ShakesMadeOneAfterAnotherDifferAndTheManagerSeedReplaysThem) {
  // Neither shake below sets its own seed, so both depend on this one. They must still differ from
  // each other, or objects shaken together would move in step.
  tweens().setShakeSeed(42);
  const TweenHandle a = tweens().shakeRotation(box(), 0.5f, 30.0f, 20, 90.0f);
  const TweenHandle b = tweens().shakeRotation(other(), 0.5f, 30.0f, 20, 90.0f);
  frames(1);
  const glm::quat boxFirst = box().localRotation();
  EXPECT_GT(math::quatAngle(boxFirst, other().localRotation()), 1.0f);
  frames(2);
  // Three frames exceed the 0.5 s duration. Both shakes must be over, with the box back at its
  // start, before the replay can be compared.
  ASSERT_FALSE(tweens().alive(a) || tweens().alive(b));

  tweens().setShakeSeed(42);
  // The box was also the first to be shaken after the earlier seeding, so this shake takes the
  // same place in the sequence. Sampled after one equal frame, it must match exactly.
  tweens().shakeRotation(box(), 0.5f, 30.0f, 20, 90.0f);
  frames(1);
  expectExactly(box().localRotation(), boxFirst);
}

}  // namespace
}  // namespace engine::tween_test
