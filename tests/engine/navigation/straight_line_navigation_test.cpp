// The straight-line navigation game-code tests run on: the segment, complete, unless the target
// is marked unreachable.
#include "engine/navigation/straight_line_navigation.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Corners = std::vector<glm::vec3>;

TEST(StraightLineNavigationTest, EveryPathIsTheCompleteSegment) {
  StraightLineNavigation navigation;
  NavPath path;
  EXPECT_TRUE(navigation.findPath({0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 4.0f}, path));
  EXPECT_EQ(path.status, NavPathStatus::complete);
  EXPECT_EQ(path.corners, (Corners{{0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 4.0f}}));

  glm::vec3 hit;
  // The point comes back unchanged, height included: nothing is snapped to a ground, however short
  // the reach.
  EXPECT_TRUE(navigation.samplePosition({5.0f, 2.0f, 1.0f}, 0.1f, hit));
  EXPECT_EQ(hit, glm::vec3(5.0f, 2.0f, 1.0f));
}

TEST(StraightLineNavigationTest, AnUnreachableTargetGivesAPartialPathToTheEdgeOfItsRegion) {
  StraightLineNavigation navigation;
  navigation.markUnreachable({10.0f, 0.0f, 0.0f}, 2.0f);
  NavPath path;

  // The region covers x from 8 to 12, so the target at 11 lies inside. The path is cut where the
  // segment enters: 10 - 2 = 8.
  EXPECT_FALSE(navigation.findPath({0.0f, 0.0f, 0.0f}, {11.0f, 0.0f, 0.0f}, path));
  EXPECT_EQ(path.status, NavPathStatus::partial);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.corners[1].x, 8.0f, 1e-5f);
  EXPECT_NEAR(path.corners[1].z, 0.0f, 1e-5f);

  // The start is 1 from the centre, already inside, so the path keeps only its starting corner.
  EXPECT_FALSE(navigation.findPath({9.0f, 0.0f, 0.0f}, {11.0f, 0.0f, 0.0f}, path));
  EXPECT_EQ(path.corners, (Corners{glm::vec3{9.0f, 0.0f, 0.0f}})) << "starting inside goes nowhere";

  // The segment passes the centre at about 4.47, well outside the radius of 2.
  EXPECT_TRUE(navigation.findPath({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 5.0f}, path))
      << "beside the region is reachable";

  navigation.clearUnreachable();
  // The same target as before, now complete because the region is gone.
  EXPECT_TRUE(navigation.findPath({0.0f, 0.0f, 0.0f}, {11.0f, 0.0f, 0.0f}, path));
}

}  // namespace
}  // namespace engine
