// Paths and position samples answered by a world's navigation over the mesh built from its
// sources: open ground, around an obstacle, toward an islet no path reaches, and off the mesh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/runtime_fixture.hpp"
#include "engine/core/math.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;

// Queries the world's navigation directly, with no agent involved, so a failure here points at the
// mesh or the path search rather than at movement.
class NavigationPathsTest : public test_support::RuntimeFixture {
 protected:
  NavigationPathsTest() {
    defineWorld("Islands", [](World& w) { test_support::buildTestIsland(w); });
    load("Islands");
  }
  NavigationWorld& navigation() { return world().system<NavigationWorld>(); }

  // Distance of a point from the wall's footprint on the ground plane; 0 inside it.
  static float distanceFromWall(glm::vec3 p) {
    // Each axis gives the distance past the wall's extent, or 0 within it. Beside a face one term
    // remains; past a corner the two combine into the diagonal distance.
    const float dx = std::max(std::abs(p.x) - TestIsland::kWallHalfWidth, 0.0f);
    const float dz = std::max(std::abs(p.z) - TestIsland::kWallHalfLength, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
  }
};

// The corner count is a range because the number of bends depends on how the mesh was cut into
// polygons.
struct PathCase {
  std::string name;
  glm::vec3 from;
  glm::vec3 to;
  NavPathStatus status;
  std::size_t minCorners;
  std::size_t maxCorners;
};

class NavigationPathStatusTest : public NavigationPathsTest,
                                 public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavigationPathStatusTest, StatusAndShapeFollowTheGround) {
  const PathCase& c = GetParam();
  NavPath path;
  const bool complete = navigation().findPath(c.from, c.to, path);
  EXPECT_EQ(path.status, c.status);
  // The return value means that the target is reached. A partial path also returns false, so
  // callers who accept one have to look at the status.
  EXPECT_EQ(complete, c.status == NavPathStatus::complete);
  EXPECT_GE(path.corners.size(), c.minCorners);
  EXPECT_LE(path.corners.size(), c.maxCorners);
  // Checked for complete paths only: a partial one ends short of its target, and one with status
  // none has no corners to read.
  if (c.status == NavPathStatus::complete) {
    EXPECT_LT(math::distance(path.corners.back(), c.to), 0.3f);
    EXPECT_LT(math::distance(path.corners.front(), c.from), 0.3f);
  }
}

// Two corners exactly mean a straight line, at least three mean a bend, and 0 to 0 means that no
// corners may be left behind. An end off the mesh gives none, whether it is the start or the
// target.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationPathStatusTest,
    ::testing::Values(
        PathCase{"OpenGround",
                 {-10.0f, 0.0f, -15.0f},
                 {10.0f, 0.0f, -15.0f},
                 NavPathStatus::complete,
                 2,
                 2},
        PathCase{"AroundTheWall", TestIsland::kWest, TestIsland::kEast, NavPathStatus::complete, 3,
                 8},
        PathCase{"ToTheIslet", TestIsland::kWest, TestIsland::kIslet, NavPathStatus::partial, 2, 8},
        PathCase{"ToOpenWater", TestIsland::kWest, {0.0f, 0.0f, 100.0f}, NavPathStatus::none, 0, 0},
        PathCase{
            "FromOpenWater", {0.0f, 0.0f, 100.0f}, TestIsland::kWest, NavPathStatus::none, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(NavigationPathsTest, PathAroundTheWallKeepsTheAgentRadiusFromIt) {
  NavPath path;
  ASSERT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  // The way around has to be at least 1 m longer than the straight line, which would run through
  // the wall.
  EXPECT_GT(path.length(), math::distance(TestIsland::kWest, TestIsland::kEast) + 1.0f);
  const float radius = NavMeshSettings{}.agentRadius;
  const float voxel = NavMeshSettings{}.cellSize;
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Tests 21 points on each segment, both ends included, because two corners can be clear of the
    // wall while the line between them cuts it.
    for (int s = 0; s <= 20; ++s) {
      const glm::vec3 p = math::lerp(path.corners[i - 1], path.corners[i], s / 20.0f);
      // Allows one cell less than the radius, since the mesh's edge is only as exact as the cells
      // it was built from.
      EXPECT_GE(distanceFromWall(p), radius - voxel) << "segment " << i << " step " << s;
    }
  }
}

TEST_F(NavigationPathsTest, PartialPathEndsOnTheMainIslandFacingTheIslet) {
  NavPath path;
  EXPECT_FALSE(navigation().findPath(TestIsland::kWest, TestIsland::kIslet, path));
  // Stops the test here if there are no corners, because back() on an empty vector is undefined.
  ASSERT_FALSE(path.corners.empty());
  const glm::vec3 end = path.corners.back();
  // Staying at or below x = 20 keeps the end on the main island; the lower bound below rules out a
  // path that gives up early.
  EXPECT_LE(end.x, 20.0f);
  EXPECT_GT(end.x, 15.0f) << "as close to the islet as the main island allows";
}

TEST_F(NavigationPathsTest, PathReusesItsStorageAndForgetsThePreviousAnswer) {
  NavPath path;
  ASSERT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  // The address of the vector's buffer after the longest of the three answers; the later ones fit
  // into it.
  const glm::vec3* storage = path.corners.data();
  navigation().findPath(TestIsland::kWest, {0.0f, 0.0f, 100.0f}, path);
  EXPECT_EQ(path.status, NavPathStatus::none);
  EXPECT_TRUE(path.corners.empty());
  navigation().findPath({-10.0f, 0.0f, -15.0f}, {10.0f, 0.0f, -15.0f}, path);
  // The same address after a failed and a shorter query shows that the buffer was emptied and
  // refilled, not allocated again.
  EXPECT_EQ(path.corners.data(), storage);
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavigationPathsTest, SamplePositionFindsTheNearestWalkablePoint) {
  glm::vec3 hit{-1.0f};
  ASSERT_TRUE(navigation().samplePosition({5.0f, 1.5f, 5.0f}, 2.0f, hit));
  // The point lies above open ground, so the nearest walkable point is straight below: x and z
  // stay as they were, while the height may be off by one cell.
  EXPECT_NEAR(hit.x, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.z, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.y, 0.0f, NavMeshSettings{}.cellHeight);

  // This point is inside the wall, so the answer has to move sideways to walkable ground within
  // the 3 m reach.
  ASSERT_TRUE(navigation().samplePosition({0.0f, 0.0f, 0.0f}, 3.0f, hit));
  EXPECT_GE(distanceFromWall(hit), NavMeshSettings{}.agentRadius - NavMeshSettings{}.cellSize)
      << "the wall's inside is not walkable";
}

TEST_F(NavigationPathsTest, SamplePositionFailsBeyondItsReachAndLeavesTheHitAlone) {
  // A value that none of the queries could produce, so a write to it on failure would be noticed.
  glm::vec3 hit{7.0f};
  EXPECT_FALSE(navigation().samplePosition({0.0f, 0.0f, 100.0f}, 5.0f, hit));
  EXPECT_FALSE(navigation().samplePosition({5.0f, 3.0f, 5.0f}, 2.0f, hit)) << "3 m above ground";
  // On the ground but with a reach of 0, which finds nothing even here.
  EXPECT_FALSE(navigation().samplePosition({5.0f, 0.0f, 5.0f}, 0.0f, hit));
  // One check after all three failures: none of them may have written to the output.
  EXPECT_EQ(hit, glm::vec3(7.0f));
}

}  // namespace
}  // namespace engine
