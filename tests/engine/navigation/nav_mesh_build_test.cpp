// What the build makes walkable out of the shapes it is given: slopes, the hollow of a box, low
// and turned obstacles.
#include "engine/navigation/nav_mesh_builder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/navigation/detour_navigation.hpp"
#include "engine/navigation/nav_geometry.hpp"

namespace engine {
namespace {

// Passed as the transform for shapes whose coordinates are already in world space.
const glm::mat4 kIdentity(1.0f);

// Builds the mesh and opens it for queries. Null is a regular answer meaning that nothing was
// walkable, so callers check for it before use. Failures are reported with EXPECT because ASSERT
// works only in functions returning void.
std::unique_ptr<DetourNavigation> navigationOver(const NavGeometry& geometry,
                                                 const NavMeshSettings& settings = {}) {
  NavMeshData mesh;
  std::string error;
  EXPECT_TRUE(buildNavMesh(geometry, settings, mesh, error)) << error;
  if (mesh.empty()) return nullptr;
  auto navigation = DetourNavigation::create(mesh, settings, error);
  EXPECT_NE(navigation, nullptr) << error;
  return navigation;
}

// A slab 1 m thick centred at y = -0.5, which puts its walkable top at y = 0. With the default
// size it reaches 10 m from the origin on each side.
void addGround(NavGeometry& geometry, float size = 20.0f) {
  geometry.addBox(kIdentity, {0.0f, -0.5f, 0.0f}, {size, 1.0f, size}, NavArea::walkable);
}

struct RampCase {
  const char* name;
  float degrees;
  bool facingDown;  // authored with the other winding
  bool walkable;
};

class RampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampTest, WalkableUpToTheMaximumSlopeWhicheverWayItIsWound) {
  const RampCase& c = GetParam();
  // Height gained over the ramp's 10 m run: about 3.64 m at 20 degrees and 17.32 m at 60.
  const float rise = 10.0f * std::tan(glm::radians(c.degrees));
  const std::array<glm::vec3, 4> corners{
      glm::vec3{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, {10.0f, rise, 5.0f}, {10.0f, rise, -5.0f}};
  // Both triangles have their normals pointing up in this order; the other array swaps the last
  // two indices of each triangle, which turns the normals down.
  const std::array<int, 6> up{0, 1, 2, 0, 2, 3};
  const std::array<int, 6> down{0, 2, 1, 0, 3, 2};
  NavGeometry geometry;
  geometry.addTriangles(kIdentity, corners, c.facingDown ? down : up, NavArea::walkable);

  auto navigation = navigationOver(geometry);
  // A ramp that is too steep leaves an empty mesh, which the helper returns as null.
  ASSERT_EQ(navigation != nullptr, c.walkable);
  if (!c.walkable) return;
  glm::vec3 hit;
  // Halfway along the run the surface is at half the rise, about 1.82 m for 20 degrees. The sample
  // starts 0.1 m above that.
  EXPECT_TRUE(navigation->samplePosition({5.0f, rise * 0.5f + 0.1f, 0.0f}, 0.5f, hit));
  EXPECT_NEAR(hit.y, rise * 0.5f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, RampTest,
                         ::testing::Values(RampCase{"Gentle", 20.0f, false, true},
                                           RampCase{"GentleWoundDownward", 20.0f, true, true},
                                           RampCase{"Steep", 60.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuildTest, ATallWalkableBoxIsWalkedOnTopButNotInside) {
  NavGeometry geometry;
  addGround(geometry);
  // Spans y = 0 to 3 and stands on the ground, so the ground beneath it is enclosed by the box.
  geometry.addBox(kIdentity, {0.0f, 1.5f, 0.0f}, {8.0f, 3.0f, 8.0f}, NavArea::walkable);
  auto navigation = navigationOver(geometry);
  ASSERT_NE(navigation, nullptr);
  glm::vec3 hit;
  EXPECT_TRUE(navigation->samplePosition({0.0f, 3.1f, 0.0f}, 0.5f, hit)) << "its top";
  // The nearest open ground is 4 m away at the box's sides and the top is 2.9 m up, so a reach of
  // 1 m finds something only if the hollow counts as walkable.
  EXPECT_FALSE(navigation->samplePosition({0.0f, 0.1f, 0.0f}, 1.0f, hit)) << "its hollow";
  EXPECT_TRUE(navigation->samplePosition({8.0f, 0.1f, 0.0f}, 0.5f, hit)) << "the ground beside";
}

TEST(NavMeshBuildTest, AnObstacleLowEnoughToStepOnIsStillWalkedAround) {
  NavGeometry geometry;
  addGround(geometry);
  // Half the step height, so height alone would let an agent step up; the obstacle area has to be
  // what keeps it off.
  const float low = NavMeshSettings{}.stepHeight * 0.5f;
  geometry.addBox(kIdentity, {0.0f, low * 0.5f, 0.0f}, {4.0f, low, 4.0f}, NavArea::obstacle);
  auto navigation = navigationOver(geometry);
  ASSERT_NE(navigation, nullptr);
  glm::vec3 hit;
  EXPECT_FALSE(navigation->samplePosition({0.0f, low, 0.0f}, 1.0f, hit));
  NavPath path;
  EXPECT_TRUE(navigation->findPath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, path));
  // A straight path has two corners, its start and its end, so a third means that it turns.
  EXPECT_GT(path.corners.size(), 2u) << "bends around it";
}

TEST(NavMeshBuildTest, ATurnedObstacleBlocksItsOwnFootprintOnly) {
  NavGeometry geometry;
  addGround(geometry);
  // A 6 x 6 block turned 45 degrees: a diamond reaching 4.24 m along each axis.
  const glm::mat4 turned = glm::rotate(kIdentity, glm::radians(45.0f), {0.0f, 1.0f, 0.0f});
  // The box is given in its own space and turned by the matrix, so its size stays 6 x 6 while its
  // footprint on the ground changes.
  geometry.addBox(turned, {0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f}, NavArea::obstacle);
  auto navigation = navigationOver(geometry);
  ASSERT_NE(navigation, nullptr);
  glm::vec3 hit;
  // Inside the square the block would cover unturned, but 0.96 m off the diamond's edge.
  EXPECT_TRUE(navigation->samplePosition({2.8f, 0.1f, 2.8f}, 0.25f, hit));
  // The diamond's tip on this axis is at 4.24, which leaves the point about 0.52 m from the
  // nearest edge, more than the 0.25 m reach.
  EXPECT_FALSE(navigation->samplePosition({3.5f, 0.1f, 0.0f}, 0.25f, hit)) << "inside the diamond";
}

TEST(NavMeshBuildTest, NothingWalkableBuildsNoTiles) {
  NavGeometry geometry;
  NavMeshData mesh;
  std::string error;
  // Having nothing to build is a success with an empty mesh, not an error.
  EXPECT_TRUE(buildNavMesh(geometry, {}, mesh, error));
  EXPECT_TRUE(mesh.empty());

  // An obstacle takes ground away and adds none, so its flat top does not become walkable either.
  geometry.addBox(kIdentity, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, NavArea::obstacle);
  EXPECT_TRUE(buildNavMesh(geometry, {}, mesh, error));
  EXPECT_TRUE(mesh.empty());
}

TEST(NavMeshBuildTest, TheSameInputBuildsTheSameMesh) {
  NavGeometry geometry;
  // Large enough to need more than one tile, as checked below, so the digests also compare how the
  // tiles are put together.
  addGround(geometry, 50.0f);
  geometry.addBox(kIdentity, {3.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, NavArea::obstacle);
  NavMeshData first, second;
  std::string error;
  ASSERT_TRUE(buildNavMesh(geometry, {}, first, error));
  ASSERT_TRUE(buildNavMesh(geometry, {}, second, error));
  EXPECT_GT(first.tiles.size(), 1u);
  // The mesh cache relies on this: its tests expect a rebuilt mesh to have the digest of the first
  // one.
  EXPECT_EQ(first.digest(), second.digest());
}

}  // namespace
}  // namespace engine
