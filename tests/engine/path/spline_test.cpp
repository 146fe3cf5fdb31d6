// Spline paths and the follower that sails a ship along them.
#include "engine/content/component_type_maker.hpp"
#include "engine/path/spline_follower.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/path/spline_path.hpp"

namespace engine {
namespace {

// At the ship's speed of 6 one such frame covers 0.1 units, which the frame counts below build on.
constexpr float kSixtieth = 1.0f / 60.0f;

// The arrival test of the ship: squared distance below 1e-10 (within 0.00001).
bool arrived(glm::vec3 at, glm::vec3 target) {
  // The route lies around x = 100, where neighbouring floats are about 0.0000076 apart. That
  // leaves room for roughly one rounding step, so the ship has to be put on the point itself, not
  // merely close to it.
  return math::sqrDistance(at, target) < 1e-10f;
}

// A winding route between two docks, on a path entity that is moved, turned and nested.
const std::vector<glm::vec3> kRoute = {
    {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 5.0f}, {20.0f, 0.0f, -5.0f}, {35.0f, 0.0f, 0.0f}};

// build() makes and loads the sea, leaving the ship at rest; a test then switches following on and
// steps frames. The end event is counted in ends, so tests can tell one arrival from several.
class SplineTest : public test_support::RuntimeFixture {
 protected:
  void build(SplineShape shape = SplineShape::catmullRom, bool closed = false) {
    // Shape and closed are captured by value, so the builder does not depend on build()'s
    // parameters still being there when it runs.
    defineWorld("Sea", [=, this](World& w) {
      Entity& harbour = w.createEntity("Harbour");
      harbour.transform().setLocalPosition({100.0f, 2.0f, -40.0f});
      harbour.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
      Entity& route = w.createEntity("Route", &harbour);
      route.transform().setLocalPosition({3.0f, 0.0f, 7.0f});
      path = &route.addComponent<SplinePath>();
      path->setLocalPoints(kRoute);
      path->setShape(shape);
      path->setClosed(closed);
      ship = &w.createEntity("Ship").addComponent<SplineFollower>();
      ship->setPath(path);
      ship->setSpeed(6.0f);
      // Held until a test has set direction, speed or rotation; otherwise frames run by loading
      // would already move the ship.
      ship->setFollow(false);
      ship->onEnd.subscribe(this, &SplineTest::countEnd);
    });
    load("Sea");
  }

  void countEnd() { ++ends; }
  glm::vec3 shipPosition() const { return ship->transform().position(); }

  // Frames until the ship is at `target`; -1 when it never gets there within `limit` frames.
  int sailTo(glm::vec3 target, int limit = 2000) {
    // A frame runs before each check, so the result is the number of frames stepped and is at
    // least 1, even for a ship already at the target.
    for (int i = 1; i <= limit; ++i) {
      runtime.frame(kSixtieth);
      if (arrived(shipPosition(), target)) return i;
    }
    return -1;
  }

  // Both components belong to the world and are null until build() has run.
  SplinePath* path = nullptr;
  SplineFollower* ship = nullptr;
  int ends = 0;
};

TEST_F(SplineTest, PointPositionsAreTheAuthoredPointsInWorldSpace) {
  build();
  const Transform& route = path->transform();
  ASSERT_EQ(ship->pointCount(), kRoute.size());
  for (std::size_t i = 0; i < kRoute.size(); ++i) {
    // Rotation and translation are enough here because neither the harbour nor the route is
    // scaled.
    const glm::vec3 expected = route.position() + route.rotation() * kRoute[i];
    EXPECT_NEAR(math::distance(ship->pointPosition(i), expected), 0.0f, 1e-4f) << i;
  }
  // Compared exactly: the two ends have to be the authored points themselves, or the arrival test
  // could miss them.
  EXPECT_EQ(path->positionAt(0.0f), path->pointPosition(0));
  EXPECT_EQ(path->positionAt(path->length()), path->pointPosition(3));
  EXPECT_EQ(path->positionAt(path->length() + 50.0f), path->pointPosition(3)) << "clamped";
}

TEST_F(SplineTest, SailsAtConstantSpeedAlongTheCurve) {
  build();
  ship->setFollow(true);
  // The first frame brings the ship from where it was created onto the path. Measured from there,
  // that jump would spoil the fastest step.
  frames(1, kSixtieth);
  glm::vec3 previous = shipPosition();
  float slowest = 1e9f;
  float fastest = 0.0f;
  for (int i = 0; i < 300 && ship->distance() < path->length(); ++i) {
    frames(1, kSixtieth);
    if (ship->distance() >= path->length()) break;  // the last step is cut short by the end
    // This is the straight distance between two frames, a touch shorter than the arc on a bend;
    // the 0.5 % tolerance, 0.0005 of a 0.1 step, has to cover that.
    const float step = math::distance(previous, shipPosition());
    slowest = std::min(slowest, step);
    fastest = std::max(fastest, step);
    previous = shipPosition();
  }
  const float expected = 6.0f * kSixtieth;
  EXPECT_NEAR(slowest, expected, expected * 0.005f);
  EXPECT_NEAR(fastest, expected, expected * 0.005f);
  // The curve is longer than the straight line between docks.
  EXPECT_GT(path->length(), math::distance(kRoute.front(), kRoute.back()) * 1.05f);
}

TEST_F(SplineTest, LandsExactlyOnTheLastPointOnceThenSailsBackToTheFirst) {
  build();
  ship->setFollow(true);
  const int out = sailTo(ship->pointPosition(3));
  ASSERT_GT(out, 0) << "never arrived within 0.00001";
  // Path length over 0.1 per frame: a path of 40 would take 400 frames. The last step is usually a
  // partial one, hence the tolerance of one frame.
  const float expectedFrames = path->length() / (6.0f * kSixtieth);
  EXPECT_NEAR(out, expectedFrames, 1.0f);
  EXPECT_EQ(ends, 1);
  frames(10, kSixtieth);
  EXPECT_EQ(ends, 1) << "resting at the dock is not another arrival";
  EXPECT_TRUE(arrived(shipPosition(), ship->pointPosition(3)));

  ship->setDirection(FollowDirection::backward);
  frames(1, kSixtieth);
  EXPECT_FALSE(arrived(shipPosition(), ship->pointPosition(3))) << "it left";
  ASSERT_GT(sailTo(ship->pointPosition(0)), 0);
  // The first point counts as an end as well when the ship arrives there sailing backward.
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(ship->distance(), 0.0f);
}

TEST_F(SplineTest, FollowingOffHoldsTheShipAndTimeScaleZeroFreezesIt) {
  build();
  const glm::vec3 docked{5.0f, 0.0f, 5.0f};
  ship->transform().setPosition(docked);
  frames(5, kSixtieth);
  EXPECT_EQ(shipPosition(), docked) << "not following: left where it was put";

  ship->setFollow(true);
  frames(30, kSixtieth);
  const float sailed = ship->distance();
  // 30 frames of 0.1 make 3, counted from the start of the path and not from where the ship was
  // docked.
  EXPECT_NEAR(sailed, 3.0f, 1e-4f);
  // Following stays on, so only the stopped clock can be what holds the ship.
  runtime.time().setTimeScale(0.0f);
  frames(30, kSixtieth);
  EXPECT_FLOAT_EQ(ship->distance(), sailed);
}

TEST_F(SplineTest, AppliedRotationFacesTheWayOfTravelInBothDirections) {
  // On a polyline the direction is constant along a leg, so it can be compared with the line
  // between two points.
  build(SplineShape::polyline);
  ship->setApplyRotation(true);
  ship->setFollow(true);
  // 10 frames cover 1 unit of a leg about 11.18 long, so the ship is still well short of the first
  // corner.
  frames(10, kSixtieth);  // on the first straight leg
  const glm::vec3 leg = math::normalize(ship->pointPosition(1) - ship->pointPosition(0));
  EXPECT_NEAR(glm::dot(ship->transform().forward(), leg), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(ship->transform().up(), math::kWorldUp), 1.0f, 1e-4f);

  ship->setDirection(FollowDirection::backward);
  // A single frame is enough: the ship turns round at once rather than swinging slowly.
  frames(1, kSixtieth);
  EXPECT_NEAR(glm::dot(ship->transform().forward(), -leg), 1.0f, 1e-4f);
}

TEST_F(SplineTest, APolylineRunsStraightThroughItsPoints) {
  build(SplineShape::polyline);
  const float firstLeg = math::distance(kRoute[0], kRoute[1]);
  const float secondLeg = math::distance(kRoute[1], kRoute[2]);
  EXPECT_NEAR(math::distance(path->localPositionAt(firstLeg), kRoute[1]), 0.0f, 1e-4f);
  // Half the second leg on from the corner: 11.18 + 7.07 = 18.25 along the path is the point (15,
  // 0, 0).
  EXPECT_NEAR(math::distance(path->localPositionAt(firstLeg + secondLeg / 2),
                             (kRoute[1] + kRoute[2]) * 0.5f),
              0.0f, 1e-4f);
}

TEST_F(SplineTest, AClosedPathWrapsAndNeverEnds) {
  build(SplineShape::catmullRom, /*closed=*/true);
  const float lap = path->length();
  // The far point is 35 from the first, so out and back is at least 70, and the curve only adds to
  // that.
  EXPECT_GT(lap, 2.0f * 35.0f) << "out to the far point and home again";
  EXPECT_NEAR(
      math::distance(path->localPositionAt(lap * 1.25f), path->localPositionAt(lap * 0.25f)), 0.0f,
      1e-3f);

  ship->setFollow(true);
  ship->setSpeed(lap);  // a lap a second
  // 150 frames are 2.5 seconds and so 2.5 laps. The distance wraps at each lap, which leaves half
  // a lap, and passing the start twice raises no end event.
  frames(150, kSixtieth);
  EXPECT_EQ(ends, 0);
  EXPECT_GE(ship->distance(), 0.0f);
  EXPECT_LT(ship->distance(), lap);
  EXPECT_NEAR(ship->distance(), lap * 0.5f, lap * 0.01f);
}

}  // namespace
}  // namespace engine
