/*
 * Checks the points that SearhPathToTarget lays between a start and a target. The third argument
 * sets how many steps the path has and the fourth how strongly it arcs; the target itself is added
 * as the last point, so 5 steps give 6 points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/calculate_jump.hpp"

namespace {

void expectPoint(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(CalculateJumpTest, FivePointsClimbAndFallThenTheTarget) {
  const auto path = Calculate::Jump{}.SearhPathToTarget({0, 0, 0}, {5, 0, 0}, 5.0f, 1.0f);
  const std::vector<glm::vec3> expected = {{1, 1.0f, 0}, {2, 1.6f, 0}, {3, 1.8f, 0},
                                           {4, 1.6f, 0}, {5, 1.0f, 0}, {5, 0, 0}};
  ASSERT_EQ(path.size(), expected.size());
  for (std::size_t i = 0; i < path.size(); ++i) expectPoint(path[i], expected[i]);
}

TEST(CalculateJumpTest, HeightWeighsOnlyTheXStepAndTheRiseIsSpreadOverFiveSteps) {
  // Along z the arc does not grow with the height factor.
  const auto alongZ = Calculate::Jump{}.SearhPathToTarget({0, 0, 0}, {0, 0, 5}, 5.0f, 3.0f);
  expectPoint(alongZ[0], {0, 1.0f, 1});
  // A climb of 10 adds 10 / 5 to every step whatever smooth is.
  const auto climb = Calculate::Jump{}.SearhPathToTarget({0, 0, 0}, {10, 10, 0}, 10.0f, 1.0f);
  // Ten steps plus the target make 11 points. The first is at height 3: 2 from the climb and 1
  // from the arc.
  ASSERT_EQ(climb.size(), 11u);
  expectPoint(climb[0], {1, 2.0f + 1.0f, 0});
  expectPoint(climb.back(), {10, 10, 0});
}

TEST(CalculateJumpTest, FractionalSmoothKeepsItsWholePartAndNoSmoothGivesNoPath) {
  // 2.5 counts as 2 steps, and the target makes 3 points. With 0 even the target is left out.
  EXPECT_EQ(Calculate::Jump{}.SearhPathToTarget({0, 0, 0}, {1, 0, 0}, 2.5f, 1.0f).size(), 3u);
  EXPECT_TRUE(Calculate::Jump{}.SearhPathToTarget({0, 0, 0}, {1, 0, 0}, 0.0f, 1.0f).empty());
}

}  // namespace
