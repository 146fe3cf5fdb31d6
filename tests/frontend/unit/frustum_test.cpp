// View-volume culling: what a camera may see is kept, what lies wholly outside is skipped.
#include "frontend/render/frustum.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {
namespace {

class FrustumTest : public ::testing::Test {
 protected:
  // At the origin looking along +z, 60 degrees high, square, seeing 1 to 100 units.
  Frustum frustum{glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 1.0f, 100.0f) *
                  glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0))};
};

TEST_F(FrustumTest, KeepsWhatIsAheadAndSkipsWhatIsBehindBesideOrTooFar) {
  EXPECT_TRUE(frustum.mayContain({0, 0, 10}, 0.5f));
  EXPECT_FALSE(frustum.mayContain({0, 0, -10}, 0.5f)) << "behind";
  EXPECT_FALSE(frustum.mayContain({30, 0, 10}, 0.5f)) << "far to the right";
  EXPECT_FALSE(frustum.mayContain({0, -30, 10}, 0.5f)) << "far below";
  EXPECT_FALSE(frustum.mayContain({0, 0, 150}, 0.5f)) << "past the far plane";
}

TEST_F(FrustumTest, ASphereReachingIntoTheViewIsKept) {
  // Just outside the right edge at z = 10 (the edge is at x = tan(30°) * 10 ≈ 5.77).
  EXPECT_FALSE(frustum.mayContain({7.5f, 0, 10}, 1.0f));
  EXPECT_TRUE(frustum.mayContain({7.5f, 0, 10}, 2.0f));
  EXPECT_TRUE(frustum.mayContain({0, 0, -0.5f}, 2.0f)) << "straddling the camera";
}

}  // namespace
}  // namespace frontend
