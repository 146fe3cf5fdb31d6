/*
 * Checks vector, quaternion and Euler helpers against worked values, with the weight on
 * thresholds, exact arrival at a target, and zero, parallel or unnormalised input. Tables of cases
 * feed the function under test, and the results go through expectNear for vectors or
 * expectSameRotation for rotations, the latter built on the former. Exact equality is demanded
 * where a caller may loop until it has arrived; elsewhere a tolerance absorbs rounding. The
 * rotation cases also fix the conventions: forward is +Z, right is +X, angles are in degrees
 * except for the vector form of rotateTowards, which takes radians.
 */
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/euler.hpp"

namespace engine::math {
namespace {

constexpr float kHalfPi = 1.5707964f;
// Rounded to float this lies slightly above pi, so as a turn limit it covers the angle between any
// two directions.
constexpr float kPi = 3.1415927f;
// Sine and cosine of 45 degrees.
constexpr float kRootHalf = 0.70710677f;

// The tolerance is absolute and applies to each component by itself, so it is strict for large
// vectors and loose for tiny ones.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// quatAngle cannot see below about 0.16 degrees, so the axes are compared as well.
void expectSameRotation(glm::quat actual, glm::quat expected, float axisTolerance = 1e-4f) {
  // Exact zero is a fair demand because quatAngle reads tiny angles as zero; a quaternion and its
  // negative pass as equal too.
  EXPECT_EQ(quatAngle(actual, expected), 0.0f);
  expectNear(forward(actual), forward(expected), axisTolerance);
  expectNear(up(actual), up(expected), axisTolerance);
}

// A positive angle turns forward towards the right: yaw(90) takes +Z to +X.
glm::quat yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kWorldUp);
}

TEST(ApproxEqual, ComparesSquaredDistanceWithFixedThreshold) {
  struct Case {
    glm::vec3 a, b;
    bool expected;
  };
  // The squares show where the limit lies: 9e-6 gives 8.1e-11 and passes, 1.1e-5 gives 1.21e-10
  // and fails, and three components of 6e-6 add up to 1.08e-10 and fail.
  const std::array cases{
      Case{{1, 2, 3}, {1, 2, 3}, true},
      Case{{0, 0, 0}, {9e-6f, 0, 0}, true},
      Case{{0, 0, 0}, {1.1e-5f, 0, 0}, false},
      // Every component is within 1e-5 but the distance is not.
      Case{{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},
      Case{{5, 5, 5}, {5, 5, 5.001f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(approxEqual(c.a, c.b), c.expected) << c.b.x << " " << c.b.z;
}

TEST(MoveTowards, StepsOrLandsExactlyOnTarget) {
  struct ScalarCase {
    float current, target, maxDelta, expected;
  };
  // In the last row none of the three decimals has an exact float form, yet the result must equal
  // the target bit for bit rather than stop a rounding error short of it.
  const std::array scalars{
      ScalarCase{0, 10, 3, 3},
      ScalarCase{10, 0, 3, 7},
      ScalarCase{0, 2, 3, 2},
      ScalarCase{5, 5, 0, 5},
      ScalarCase{0, 10, -2, -2},  // negative delta moves away
      ScalarCase{0.1f, 0.3f, 0.2f, 0.3f},
  };
  for (const ScalarCase& c : scalars)
    EXPECT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << "->" << c.target;

  struct VectorCase {
    glm::vec3 current, target;
    float maxDelta;
    glm::vec3 expected;
  };
  // The first offset has length 5, so a step of 1 covers a fifth of it, and a step of 5 lands
  // exactly. The third row has no distance to divide by and must stay put instead of turning into
  // NaN.
  const std::array vectors{
      VectorCase{{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
      VectorCase{{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
      VectorCase{{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
      VectorCase{{0, 0, 0}, {0, 0, 1}, -1, {0, 0, -1}},
  };
  for (const VectorCase& c : vectors)
    expectNear(moveTowards(c.current, c.target, c.maxDelta), c.expected);

  // The points are about 1.41 apart, less than the step of 2, so the target itself comes back.
  EXPECT_EQ(moveTowards(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), 2.0f), glm::vec4(0, 0, 1, 1));
  // The fourth component counts in the distance like the others: it is 2 here, and a step of 0.5
  // goes a quarter of the way.
  const glm::vec4 colour = moveTowards(glm::vec4(0, 0, 0, 0), glm::vec4(0, 0, 0, 2), 0.5f);
  EXPECT_FLOAT_EQ(colour.w, 0.5f);
  EXPECT_EQ(colour.x, 0.0f);
}

// Gameplay loops step until the squared distance is below 1e-10; they must end, on target exactly.
template <class V, class SqrDistance>
void expectArrival(V start, V target, float step, SqrDistance sqrDist) {
  // Turns an endless loop into a failed test. The longest case below needs about 334 steps, so the
  // limit is never near in a good run.
  constexpr int kMaxSteps = 100000;
  V position = start;
  int steps = 0;
  while (sqrDist(position, target) >= 1e-10f && steps < kMaxSteps) {
    position = moveTowards(position, target, step);
    ++steps;
  }
  EXPECT_LT(steps, kMaxSteps);
  // The loop also ends on a point slightly off the target, so equality is checked separately.
  EXPECT_TRUE(position == target);
}

TEST(MoveTowards, ArrivalLoopsTerminateExactlyOnTarget) {
  struct Case {
    glm::vec3 start, target;
    float step;
  };
  const std::array cases{
      Case{{0, 0, 0}, {1, 2, 3}, 0.1f},
      Case{{100, -50, 3.3f}, {-7.1f, 0.2f, 9}, 0.37f},
      Case{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, 0.003f},
  };
  for (const Case& c : cases) {
    expectArrival(c.start, c.target, c.step,
                  [](glm::vec3 a, glm::vec3 b) { return sqrDistance(a, b); });
  }
  expectArrival(0.0f, 10.0f, 0.3f, [](float a, float b) { return (a - b) * (a - b); });
  expectArrival(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0.5f, 1, 0.25f), 0.01f,
                [](glm::vec4 a, glm::vec4 b) { return glm::dot(a - b, a - b); });
}

TEST(Lerp, ClampsUnlessUnclamped) {
  struct Case {
    float t, clamped, unclamped;
  };
  // Clamping holds t within 0 to 1: t = 2 stops at 10, while the unclamped form runs on to 20, and
  // t = -1 gives 0 against -10.
  const std::array cases{Case{0.25f, 2.5f, 2.5f}, Case{-1, 0, -10}, Case{2, 10, 20}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, c.t), c.clamped);
    EXPECT_FLOAT_EQ(lerpUnclamped(0.0f, 10.0f, c.t), c.unclamped);
    expectNear(lerp(glm::vec3(0), glm::vec3(10, -10, 0), c.t), glm::vec3(c.clamped, -c.clamped, 0));
    expectNear(lerpUnclamped(glm::vec3(0), glm::vec3(10, -10, 0), c.t),
               glm::vec3(c.unclamped, -c.unclamped, 0));
  }
}

TEST(Normalize, ReturnsZeroForTinyVectors) {
  struct Case {
    glm::vec3 v, expected;
  };
  // The cut-off lies between lengths 1e-5 and 2e-5. Below it the result is the zero vector, which
  // also keeps a zero input from dividing by zero.
  const std::array cases{
      Case{{3, 4, 0}, {0.6f, 0.8f, 0}},
      Case{{1e-5f, 0, 0}, {0, 0, 0}},
      Case{{2e-5f, 0, 0}, {1, 0, 0}},
      Case{{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) expectNear(normalize(c.v), c.expected, 1e-6f);
}

TEST(Magnitude, LengthsAndDistances) {
  EXPECT_FLOAT_EQ(magnitude({2, 3, 6}), 7.0f);
  EXPECT_FLOAT_EQ(sqrMagnitude({2, 3, 6}), 49.0f);
  EXPECT_FLOAT_EQ(distance({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_FLOAT_EQ(sqrDistance({1, 2, 3}, {4, 6, 3}), 25.0f);
}

TEST(Angle, DegreesBetweenVectors) {
  struct Case {
    glm::vec3 from, to;
    float expected;
  };
  // The angle has no sign and does not depend on length, hence the vectors of length 2, 3 and 5. A
  // zero vector has no direction and reads as 0 degrees.
  const std::array cases{
      Case{{1, 0, 0}, {0, 1, 0}, 90},
      Case{{1, 0, 0}, {5, 0, 0}, 0},
      Case{{1, 0, 0}, {-2, 0, 0}, 180},
      Case{{1, 1, 0}, {3, 0, 0}, 45},
      Case{{0, 0, 0}, {0, 1, 0}, 0},
      // sqrt(|from|^2 |to|^2) = 1e-16 is below the cut-off; 1e-14 is not.
      Case{{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},
      Case{{1e-7f, 0, 0}, {0, 1e-7f, 0}, 90},
  };
  for (const Case& c : cases) EXPECT_NEAR(angle(c.from, c.to), c.expected, 1e-3f) << c.from.x;
}

TEST(RotateTowards, TurnsDirectionAndMovesMagnitudeSeparately) {
  struct Case {
    const char* name;
    glm::vec3 current, target;
    float maxRadians, maxMagnitude;
    glm::vec3 expected;
  };
  // Direction and length have separate limits: in the second row the turn completes while the
  // length goes only from 1 to 2 on its way to 3. Opposite vectors leave the turning axis open, so
  // up is used, or right when the vectors lie along up themselves. With no turn allowed, the spare
  // length limit must not drag the vector through zero.
  const std::array cases{
      Case{"partial turn", {1, 0, 0}, {0, 0, 1}, kPi / 4, 0, {kRootHalf, 0, kRootHalf}},
      Case{"full turn, partial length", {1, 0, 0}, {0, 0, 3}, kPi, 1, {0, 0, 2}},
      Case{"same direction", {0, 0, 1}, {0, 0, 4}, 1, 1, {0, 0, 2}},
      Case{"opposite turns about up", {0, 0, 1}, {0, 0, -1}, kHalfPi, 0, {1, 0, 0}},
      Case{"opposite along up turns about right", {0, 1, 0}, {0, -1, 0}, kHalfPi, 0, {0, 0, 1}},
      Case{"never shrinks through zero", {0, 0, 1}, {0, 0, -1}, 0, 5, {0, 0, 1}},
      Case{"zero current moves straight", {0, 0, 0}, {0, 0, 2}, 1, 0.5f, {0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(rotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected);
  }
  const glm::vec3 target{0.3f, -2, 7};
  // Both limits exceed what is needed, the length having to grow by about 6.3 of the 10 allowed,
  // so the exact target is expected.
  EXPECT_TRUE(rotateTowards(glm::vec3(1, 0, 0), target, kPi, 10) == target);
}

TEST(Bezier, PointsOnQuadraticAndCubic) {
  struct Case {
    float t;
    glm::vec3 quadratic, cubic;
  };
  const glm::vec3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 2};
  // At t = 0.5 the quadratic weights are 1/4, 1/2, 1/4, giving y = 0.5 + 0.25 = 0.75. The cubic
  // ones are 1/8, 3/8, 3/8, 1/8, giving z = 2/8 = 0.25.
  const std::array cases{
      Case{0, p0, p0},
      Case{1, p2, p3},
      Case{0.5f, {0.25f, 0.75f, 0}, {0.5f, 0.75f, 0.25f}},
  };
  for (const Case& c : cases) {
    expectNear(bezier(p0, p1, p2, c.t), c.quadratic);
    expectNear(bezier(p0, p1, p2, p3, c.t), c.cubic);
  }
  // Evenly spaced control points on a line trace it at constant speed.
  expectNear(bezier(glm::vec3(0), glm::vec3(1), glm::vec3(2), glm::vec3(3), 0.3f), glm::vec3(0.9f));
}

TEST(LookRotation, ForwardMatchesAndUpStaysAsCloseAsPossible) {
  struct Case {
    glm::vec3 forward, up;
  };
  const std::array cases{
      Case{{0, 0, 1}, kWorldUp},  Case{{1, 0, 0}, kWorldUp},        Case{{0, 0, -1}, kWorldUp},
      Case{{1, 1, 1}, kWorldUp},  Case{{-3, 0.5f, 2}, kWorldUp},    Case{{0, 0, 5}, kWorldUp},
      Case{{1, 0, 0}, {0, 0, 1}}, Case{{0.2f, -4, 0.1f}, kWorldUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const glm::quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    expectNear(forward(q), glm::normalize(c.forward));
    // Right is perpendicular to the requested up, so the rotation has no roll against it.
    EXPECT_NEAR(glm::dot(right(q), c.up), 0.0f, 1e-5f);
    // A rotation standing on its head would pass the check on right as well; the sign of this
    // product rules it out.
    EXPECT_GT(glm::dot(up(q), c.up), 0.0f);
  }
  expectSameRotation(lookRotation({1, 0, 0}), yaw(90));
  expectSameRotation(lookRotation({0, 0, -1}), yaw(180));
}

TEST(LookRotation, DegenerateInputsStayFinite) {
  struct Case {
    glm::vec3 forward, up, expectedForward;
  };
  // When forward is parallel to up, or up is zero, no roll can be derived from up; forward must
  // still be met and the quaternion stay at unit length.
  const std::array cases{
      Case{{0, 0, 0}, kWorldUp, {0, 0, 1}},      // zero forward: identity
      Case{{0, 1e-6f, 0}, kWorldUp, {0, 0, 1}},  // squared length below 1e-10: identity
      Case{{0, 1, 0}, kWorldUp, {0, 1, 0}},     Case{{0, -2, 0}, kWorldUp, {0, -1, 0}},
      Case{{0, 0, -1}, {0, 0, 1}, {0, 0, -1}},  Case{{1, 0, 0}, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << c.forward.y;
    expectNear(forward(q), c.expectedForward);
  }
  // Straight up is a pure pitch, not an arbitrary roll.
  expectSameRotation(lookRotation({0, 1, 0}), fromEuler({-90, 0, 0}));
}

TEST(QuatAngle, DegreesBetweenRotations) {
  struct Case {
    const char* name;
    glm::quat a, b;
    float expected;
  };
  // The constructor takes w first, so this is the rotation by nothing.
  const glm::quat identity(1, 0, 0, 0);
  // The scaled row has lengths 2 and 3, which must cancel out, and one degree lies just far enough
  // above the band that reads as zero.
  const std::array cases{
      Case{"quarter yaw", identity, yaw(90), 90},
      Case{"half turn", identity, glm::angleAxis(kPi, kWorldRight), 180},
      Case{"opposite sign is the same rotation", yaw(40), -yaw(40), 0},
      Case{"tiny angles read as zero", identity, yaw(0.1f), 0},
      Case{"one degree", identity, yaw(1), 1},
      Case{"both sides", yaw(-30), yaw(30), 60},
      Case{"scaled inputs", identity * 2.0f, yaw(90) * 3.0f, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(quatAngle(c.a, c.b), c.expected, 2e-3f);
    EXPECT_NEAR(quatDot(c.a, c.b), glm::dot(c.a, c.b), 1e-6f);
  }
}

TEST(QuatAngle, YawOnlyQuaternionNeedsNoRenormalising) {
  const glm::quat full = fromEuler({40, 70, 25});
  // Dropping x and z keeps only the turn about up but leaves the quaternion about 0.92 long.
  const glm::quat yawOnly(full.w, 0, full.y, 0);
  // Guards the test's own premise: with a length near 1 the comparisons below would prove nothing.
  ASSERT_LT(glm::length(yawOnly), 0.99f);
  const glm::quat normalised = glm::normalize(yawOnly);
  const glm::quat target = yaw(-20);

  EXPECT_FLOAT_EQ(quatAngle(yawOnly, target), quatAngle(normalised, target));
  // Rules out that the two angles agreed merely because both read as zero.
  EXPECT_GT(quatAngle(yawOnly, target), 1.0f);
  expectSameRotation(rotateTowards(yawOnly, target, 10), rotateTowards(normalised, target, 10));
}

TEST(QuatRotateTowards, StepsAlongTheShorterArc) {
  struct Case {
    const char* name;
    glm::quat from, to;
    float maxDegrees;
    glm::quat expected;
  };
  // The negated target is the same rotation as yaw(90), so the step must not go the long way
  // round. A yaw of 270 is nearer backwards, by 90 degrees, hence the result of -30.
  const std::array cases{
      Case{"partial", yaw(0), yaw(90), 30, yaw(30)},
      Case{"within reach", yaw(0), yaw(90), 120, yaw(90)},
      Case{"negated target", yaw(0), -yaw(90), 30, yaw(30)},
      Case{"past half a turn", yaw(0), yaw(270), 30, yaw(-30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::quat result = rotateTowards(c.from, c.to, c.maxDegrees);
    EXPECT_NEAR(glm::length(result), 1.0f, 1e-5f);
    expectSameRotation(result, c.expected);
  }
  // Already there (angle reads 0): the normalised target comes back, even with no step allowed.
  const glm::quat to = yaw(0.05f) * 2.0f;
  EXPECT_TRUE(rotateTowards(yaw(0), to, 0) == glm::normalize(to));
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 (*axis)(glm::quat);
    glm::vec3 expected;
  };
  // The mixed rows depend on the order. With pitch 45 and yaw 90, forward first tips to (0, -0.71,
  // 0.71), then the yaw carries its z part over to x.
  const std::array cases{
      Case{{0, 90, 0}, forward, {1, 0, 0}},   // yaw turns forward to the right
      Case{{90, 0, 0}, forward, {0, -1, 0}},  // pitch tips it down
      Case{{0, 0, 90}, right, {0, 1, 0}},     // roll lifts right to up
      Case{{45, 90, 0}, forward, {kRootHalf, -kRootHalf, 0}},
      Case{{90, 0, 90}, right, {0, 0, 1}},
      Case{{0, 90, 90}, up, {0, 0, 1}},
  };
  for (const Case& c : cases) expectNear(c.axis(fromEuler(c.euler)), c.expected);
}

// Measures the gap around the circle, so 359.9995 and 0 are 0.0005 apart and not almost a full
// turn.
float angularGap(float a, float b) {
  return std::abs(std::remainder(a - b, 360.0f));
}

TEST(Euler, ReadsBackInZeroTo360) {
  struct Case {
    glm::vec3 written, read;
  };
  // Written angles outside the range come back wrapped, -30 as 330 and 370 as 10. The upper end is
  // open: a reading of 360 fails.
  const std::array cases{
      Case{{0, 0, 0}, {0, 0, 0}},
      Case{{30, 200, 350}, {30, 200, 350}},
      Case{{-30, -10, 370}, {330, 350, 10}},
      Case{{10, -90, 0}, {10, 270, 0}},
      Case{{90, 30, 0}, {90, 30, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 read = toEuler(fromEuler(c.written));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
      EXPECT_LT(angularGap(read[i], c.read[i]), 1e-3f) << c.written[i] << " read as " << read[i];
    }
  }
}

TEST(Euler, ReadThenWriteGivesTheSameRotation) {
  // At a pitch of 90 or -90 many pairs of yaw and roll give one rotation, so rotations are
  // compared here, not angles. The last entry is such a pole: its sine of pitch is 2(wx - yz) =
  // 2(-0.25 - 0.25) = -1.
  const std::array rotations{
      fromEuler({0, 0, 0}),
      fromEuler({30, 45, 60}),
      fromEuler({89.9f, 10, 20}),
      fromEuler({90, 30, 0}),
      fromEuler({90, 30, 40}),
      fromEuler({-90, 0, 45}),
      fromEuler({270, 120, 300}),
      fromEuler({89.999f, 120, 300}),
      fromEuler({-89.99f, 5, 5}),
      fromEuler({180, 0, 0}),
      fromEuler({0, 180, 0}),
      fromEuler({0, 0, 180}),
      fromEuler({135, 45, 10}),
      glm::angleAxis(1.27f, glm::normalize(glm::vec3(1, 2, 3))),
      glm::quat(0.5f, -0.5f, 0.5f, 0.5f),
  };
  for (const glm::quat& q : rotations) {
    const glm::vec3 euler = toEuler(q);
    SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(euler[i], 0.0f);
      EXPECT_LT(euler[i], 360.0f);
    }
    EXPECT_LT(quatAngle(fromEuler(euler), q), 1e-3f);
    // Tighter than the default axis tolerance, because the angle check above cannot see a small
    // error near the poles.
    expectSameRotation(fromEuler(euler), q, 1e-5f);
  }
}

}  // namespace
}  // namespace engine::math
