// Built meshes kept on disk: a second load of the same world reads the mesh the first one built,
// any change of input misses, and a damaged or unwritable cache only costs a rebuild.
#include "engine/navigation/nav_mesh_cache.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../storage/temp_folder.hpp"
#include "../support/runtime_fixture.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;
using ::testing::HasSubstr;

// A hand-made mesh for the codec alone. Its tile contents are arbitrary bytes of different
// lengths, so a mix-up of sizes or of tile order would show.
NavMeshData sampleMesh() {
  NavMeshData mesh;
  mesh.origin = {-20.0f, -1.0f, -20.0f};
  mesh.tileSize = 32.0f;
  mesh.columns = 2;
  mesh.rows = 1;
  mesh.tiles.push_back({0, 0, {1, 2, 3, 4}});
  mesh.tiles.push_back({1, 0, {5, 6, 7}});
  return mesh;
}

TEST(NavMeshCodecTest, RoundTripsTheTiles) {
  const NavMeshData mesh = sampleMesh();
  // Decoding takes the key the bytes were encoded with and returns nothing if it differs.
  const auto decoded = decodeNavMesh(encodeNavMesh(mesh, 42), 42);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->digest(), mesh.digest());
  EXPECT_EQ(decoded->tiles[1].data, mesh.tiles[1].data);
}

// The first case offers intact bytes under the wrong key; the others keep the right key and spoil
// the bytes. One byte too few and one too many are both refused, so the length has to match
// exactly.
TEST(NavMeshCodecTest, RejectsWhatIsNotAMeshOfThatKey) {
  const std::string good = encodeNavMesh(sampleMesh(), 42);
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t key;
  };
  std::string badMagic = good;
  badMagic[0] = 'X';
  const Case cases[] = {
      {"another key", good, 43},
      {"truncated", good.substr(0, good.size() - 1), 42},
      {"trailing bytes", good + "x", 42},
      {"another file", badMagic, 42},
      {"empty", "", 42},
  };
  for (const Case& c : cases) EXPECT_FALSE(decodeNavMesh(c.bytes, c.key).has_value()) << c.what;
}

// The members below are the inputs of the next load. A test changes them and loads again, and the
// same world is then built with the new values.
class NavMeshCacheTest : public test_support::RuntimeFixture {
 protected:
  NavMeshCacheTest() {
    // Calls build on each load, so it sees the members as they are then, not as they were at
    // construction.
    defineWorld("Islands", [this](World& w) { build(w); });
  }

  void build(World& w) {
    NavMeshSurface& surface = test_support::buildTestIsland(w);
    surface.settings = settings;
    // Set while the world is being created, along with the settings and the wall's place, so that
    // all of them are settled before the mesh is looked up or built.
    w.system<NavigationWorld>().setCacheFolder(cacheFolder);
    if (moveWall) w.findEntity("Wall")->transform().setLocalPosition({0.0f, 1.5f, 2.0f});
  }

  // Loads the world and waits for its mesh.
  const NavMeshBuildReport& loadIslands() {
    load("Islands");
    // The mesh may not be ready when the load returns; without the wait the report could describe
    // an unfinished build.
    navigation().waitForMesh();
    // The reference belongs to the current world, which the next load tears down, so tests that
    // load twice keep a copy.
    return navigation().report();
  }
  NavigationWorld& navigation() { return world().system<NavigationWorld>(); }

  // Call it after a mesh has been cached: iterating over a folder that does not exist throws.
  std::size_t cachedFiles() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder)) {
      // The comparison gives a bool, which adds 1 for a match and 0 otherwise.
      count += entry.path().extension() == ".bin";
    }
    return count;
  }

  // Declared before cacheFolder, whose initialiser uses it; members are initialised in the order
  // they are declared.
  test_support::TempFolder temp;
  std::filesystem::path cacheFolder = temp.path() / "navmesh";
  NavMeshSettings settings;
  bool moveWall = false;
};

TEST_F(NavMeshCacheTest, ASecondLoadReadsTheMeshTheFirstBuilt) {
  const NavMeshBuildReport first = loadIslands();
  ASSERT_TRUE(first.ready);
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(std::filesystem::exists(navMeshCacheFile(cacheFolder, first.key)));
  NavPath built;
  navigation().findPath(TestIsland::kWest, TestIsland::kEast, built);

  const NavMeshBuildReport second = loadIslands();
  ASSERT_TRUE(second.ready);
  // The equal digest below would not prove a cache hit, since a rebuild gives the same one; this
  // flag does.
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.key, first.key);
  EXPECT_EQ(second.digest, first.digest);
  EXPECT_EQ(second.polygons, first.polygons);
  NavPath cached;
  navigation().findPath(TestIsland::kWest, TestIsland::kEast, cached);
  // Compared exactly, as both answers come from the same mesh data.
  EXPECT_EQ(cached.corners, built.corners);
  EXPECT_EQ(cached.status, built.status);
}

TEST_F(NavMeshCacheTest, AnyChangeOfSettingsOrGeometryMisses) {
  const std::uint64_t original = loadIslands().key;
  const std::function<void()> changes[] = {
      [this] { settings.agentRadius = 0.75f; },
      [this] { settings.maxSlope = 30.0f; },
      [this] { moveWall = true; },
  };
  // The load with the original settings has already written one file.
  std::size_t expectedFiles = 1;
  for (const auto& change : changes) {
    // Goes back to the defaults first, so each case differs from the original in a single input.
    settings = NavMeshSettings{};
    moveWall = false;
    change();
    const NavMeshBuildReport report = loadIslands();
    EXPECT_FALSE(report.fromCache);
    EXPECT_NE(report.key, original);
    // Each miss adds a file and leaves the older ones in place, so the count goes 2, 3, 4.
    EXPECT_EQ(cachedFiles(), ++expectedFiles);
  }
}

TEST_F(NavMeshCacheTest, ADamagedFileIsRebuiltAndWrittenAgain) {
  const NavMeshBuildReport first = loadIslands();
  const std::filesystem::path file = navMeshCacheFile(cacheFolder, first.key);
  // Cuts the file in half but keeps its name, so the next load finds it and has to notice the
  // damage from its contents.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);

  const NavMeshBuildReport second = loadIslands();
  EXPECT_TRUE(second.ready);
  EXPECT_FALSE(second.fromCache);
  EXPECT_EQ(second.digest, first.digest);
  // Reads the folder directly, which shows that the rebuilt mesh replaced the damaged file.
  EXPECT_TRUE(loadCachedNavMesh(cacheFolder, first.key).has_value());
}

TEST_F(NavMeshCacheTest, AnUnwritableFolderIsReportedAndTheMeshStillServes) {
  std::ofstream(temp.path() / "blocker") << "a file, not a folder";
  // A folder cannot be created beneath a regular file, so writing fails whatever rights the test
  // runs with.
  cacheFolder = temp.path() / "blocker" / "navmesh";
  const NavMeshBuildReport report = loadIslands();
  EXPECT_TRUE(report.ready);
  EXPECT_THAT(log.text(), HasSubstr("could not be cached"));
  NavPath path;
  // The mesh in memory does not depend on the cache, so paths are still answered.
  EXPECT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
}

}  // namespace
}  // namespace engine
