// Meshes shipped with the content: one built from the world as its file stands serves the first
// frame without a build; any other file leaves the build to the worker, with a warning that says
// what to run.
#include "engine/navigation/shipped_nav_mesh.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../storage/temp_folder.hpp"
#include "../support/runtime_fixture.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/nav_mesh_builder.hpp"
#include "engine/navigation/nav_mesh_cache.hpp"
#include "engine/navigation/nav_mesh_input.hpp"
#include "engine/storage/atomic_file.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;
using ::testing::HasSubstr;
using ::testing::Not;

class ShippedNavMeshTest : public test_support::RuntimeFixture {
 protected:
  ShippedNavMeshTest() {
    defineWorld("Islands", [this](World& w) {
      w.container().bind(&shippedFolder);
      build(w);
    });
  }

  // The test island, with a rock whose source registers before the islet's though it was made
  // after it: a child of the ground comes first in hierarchy order.
  void build(World& w) {
    test_support::buildTestIsland(w);
    Entity& rock = w.createEntity("Rock", w.findEntity("Ground"));
    rock.transform().setLocalPosition({-10.0f, 1.5f, 10.0f});
    auto& source = rock.addComponent<NavMeshSource>();
    source.size = {2.0f, 2.0f, 2.0f};
    source.obstacle = true;
    if (moveWall) w.findEntity("Wall")->transform().setLocalPosition({0.0f, 1.5f, 2.0f});
  }

  // What `island --build-navigation` does for the world: reads its input off the world as built,
  // without running it, and writes the mesh of that input.
  std::string ship() {
    const Time idle;
    World scratch(idle, "Islands");
    build(scratch);
    std::vector<std::string> problems;
    const std::optional<NavMeshInput> input = authoredNavMeshInput(scratch, problems);
    EXPECT_TRUE(input.has_value());
    EXPECT_TRUE(problems.empty());
    NavMeshData mesh;
    std::string error;
    EXPECT_TRUE(buildNavMesh(input->geometry, input->settings, mesh, error)) << error;
    std::string bytes = encodeNavMesh(mesh, input->key);
    std::filesystem::create_directories(shippedFolder.path);
    EXPECT_TRUE(writeFileAtomically(file(), bytes, error)) << error;
    return bytes;
  }

  std::filesystem::path file() const { return shippedNavMeshFile(shippedFolder.path, "Islands"); }
  NavigationWorld& navigation() { return world().system<NavigationWorld>(); }

  test_support::TempFolder temp;
  ShippedNavMeshFolder shippedFolder{temp.path() / "navmesh"};
  bool moveWall = false;
};

TEST_F(ShippedNavMeshTest, AMatchingMeshServesTheFirstFrameWithoutABuild) {
  ship();
  load("Islands");
  const NavMeshBuildReport& report = navigation().report();
  ASSERT_TRUE(report.ready) << "in place at the end of the first frame, without waiting";
  EXPECT_TRUE(report.fromContent);
  EXPECT_EQ(navigation().meshesBuilt(), 0);
  NavPath path;
  EXPECT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  EXPECT_GT(path.corners.size(), 2u) << "around the wall";
  glm::vec3 hit;
  EXPECT_FALSE(navigation().samplePosition({-10.0f, 0.0f, 10.0f}, 0.5f, hit)) << "the rock";
  EXPECT_EQ(navigation().meshesBuilt(), 0);
  EXPECT_THAT(log.text(), HasSubstr("shipped with the content"));
  EXPECT_THAT(log.text(), Not(HasSubstr("build-navigation")));
}

enum class Shipped { forOtherGeometry, damaged, nothing };

struct MissCase {
  const char* name;
  Shipped shipped;
  const char* warning;
};

void PrintTo(const MissCase& c, std::ostream* out) {
  *out << c.name;
}

class ShippedNavMeshMissTest : public ShippedNavMeshTest,
                               public ::testing::WithParamInterface<MissCase> {};

TEST_P(ShippedNavMeshMissTest, TheMeshIsBuiltInTheBackgroundWithAWarningWhatToRun) {
  std::string shipped;
  switch (GetParam().shipped) {
    case Shipped::forOtherGeometry:
      shipped = ship();
      moveWall = true;
      break;
    case Shipped::damaged:
      shipped = ship();
      shipped.resize(shipped.size() / 2);
      std::ofstream(file(), std::ios::binary | std::ios::trunc) << shipped;
      break;
    case Shipped::nothing:
      break;
  }
  load("Islands");
  EXPECT_THAT(log.text(), HasSubstr(file().string() + ": " + GetParam().warning +
                                    "; the navigation mesh of world 'Islands' is built in the "
                                    "background instead; run island --build-navigation"));
  // A query asked before the build is in waits for it, as without a shipped mesh.
  NavPath path;
  EXPECT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  EXPECT_GT(path.corners.size(), 2u);
  const NavMeshBuildReport& report = navigation().report();
  EXPECT_TRUE(report.ready);
  EXPECT_FALSE(report.fromContent);
  EXPECT_EQ(navigation().meshesBuilt(), 1);
  EXPECT_EQ(readFile(file()).value_or(""), shipped) << "the content is never written at run time";
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedNavMeshMissTest,
                         ::testing::Values(MissCase{"BuiltFromOtherGeometry",
                                                    Shipped::forOtherGeometry,
                                                    "was built from other geometry or settings"},
                                           MissCase{"Damaged", Shipped::damaged, "is damaged"},
                                           MissCase{"Missing", Shipped::nothing, "is missing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshInputTest, TheKeyIgnoresWhatIsFinerThanATenthOfAMillimetre) {
  auto keyOf = [](float x) {
    NavGeometry geometry;
    geometry.addBox(glm::mat4(1.0f), {x, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, NavArea::walkable);
    return geometry.hash(NavMeshSettings{});
  };
  EXPECT_EQ(keyOf(3.0f), keyOf(std::nextafter(3.0f, 4.0f))) << "a few ulps of another machine";
  EXPECT_NE(keyOf(3.0f), keyOf(3.001f)) << "a millimetre";
}

}  // namespace
}  // namespace engine
