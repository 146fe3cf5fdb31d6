// The navigation meshes shipped with the content: the build command writes the same bytes for
// the same world, the content check holds every world with a surface to its file, and the app's
// worlds read their file instead of building until their geometry changes.
#include "app/shipped_navigation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "app/build_navigation.hpp"
#include "app/check_content.hpp"
#include "app/game_app.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/register_types.hpp"

namespace island {
namespace {

namespace fs = std::filesystem;
using engine::test_support::LogCapture;
using engine::test_support::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes what is written to `stream` for as long as it lives.
class StreamCapture {
 public:
  // Hands the stream's output to taken_ and keeps the buffer it had. The swap needs taken_ to
  // exist already, and members are initialized in the order they are declared, so taken_ has to
  // stay declared above previous_.
  explicit StreamCapture(std::ostream& stream)
      : stream_(&stream), previous_(stream.rdbuf(taken_.rdbuf())) {}
  // The old buffer goes back before taken_ is destroyed, since members die after this body;
  // otherwise std::cout would go on writing into a buffer that is gone.
  ~StreamCapture() { stream_->rdbuf(previous_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  std::string text() const { return taken_.str(); }

 private:
  std::ostream* stream_;
  std::ostringstream taken_;
  std::streambuf* previous_;
};

// Each test gets its own content folder with world "W" and no mesh yet. The members are public
// because the check cases prepare the folder through plain functions that take the fixture by
// reference.
class ShippedNavigationTest : public ::testing::Test {
 public:
  ShippedNavigationTest() { writeWorld(20); }

  // World "W": a square floor with a rock on it, and its surface.
  void writeWorld(int floorSize) const {
    // Existing folders are no error and the file is truncated on opening, so a test may call this
    // again to change the geometry under a mesh already built.
    fs::create_directories(content() / "worlds");
    // The raw string is interrupted twice to put floorSize in as both width and depth. The stream
    // is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(content() / "worlds/W.json") << R"({"name": "W", "entities": [
      {"name": "Navigation", "components": [{"type": "engine::NavMeshSurface"}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "engine::NavMeshSource", "fields": {"size": [)"
                                               << floorSize << ", 1, " << floorSize << R"(]}}]},
      {"name": "Rock", "position": [3, 1, 0], "components": [
        {"type": "engine::NavMeshSource", "fields": {"size": [2, 2, 2], "obstacle": true}}]}]})";
  }

  fs::path content() const { return root.path() / "content"; }
  fs::path shipped() const { return content() / "navmesh/W.bin"; }

  // `island --build-navigation`; what it printed is in `built`.
  int build() {
    // Both streams are taken, so `built` holds all of the standard output followed by all of the
    // error output, not the two interleaved. The text is copied out before the captures end, and
    // replaces that of the previous build.
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    const int code = runNavigationBuild(content());
    built = out.text() + err.text();
    return code;
  }
  // `island --check-content`'s exit status.
  int check() const {
    // The output is captured only to keep it out of the test's own; callers look at the exit
    // status alone.
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    return runContentCheck(content());
  }
  // The navigation problems as the check prints them.
  std::vector<std::string> problems() const {
    // The registry and library are made anew on each call, so the answer reflects the files as
    // they are on disk now. The registry comes first because it has to outlive the library made
    // from it.
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary library(types);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(library.load(content()));
    std::vector<std::string> texts;
    for (const auto& problem : checkShippedNavMeshes(library, content())) {
      texts.push_back(problem.text());
    }
    return texts;
  }

  TempFolder root;
  LogCapture log;
  std::string built;
};

TEST_F(ShippedNavigationTest, TheBuildWritesTheSameBytesForTheSameWorld) {
  ASSERT_EQ(build(), 0) << built;
  EXPECT_THAT(built, HasSubstr("navmesh/W.bin: "));
  EXPECT_THAT(built, HasSubstr("written"));
  // An unreadable file becomes an empty string, which the next check rejects; the comparison with
  // `first` below then fails for a missing file too.
  const std::string first = engine::readFile(shipped()).value_or("");
  ASSERT_FALSE(first.empty());
  EXPECT_LT(first.size(), 64u * 1024u) << "small enough to commit";

  // With the file gone the second build has to write it from scratch. The third build finds it in
  // place and reports it unchanged.
  fs::remove(shipped());
  ASSERT_EQ(build(), 0) << built;
  EXPECT_EQ(engine::readFile(shipped()).value_or(""), first);
  ASSERT_EQ(build(), 0) << built;
  EXPECT_THAT(built, HasSubstr("unchanged"));
  EXPECT_EQ(check(), 0);
}

// `prepare` is a plain function pointer, so its lambdas can't capture and work through the fixture
// they are given. An empty `problems` also means that the check should exit with 0.
struct CheckCase {
  const char* name;
  void (*prepare)(ShippedNavigationTest& test);
  std::vector<std::string> problems;
};

// gtest finds this by its name and argument type, and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

class ShippedNavigationCheckTest : public ShippedNavigationTest,
                                   public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ShippedNavigationCheckTest, EveryWorldWithASurfaceShipsTheMeshOfItsGeometry) {
  const CheckCase& c = GetParam();
  c.prepare(*this);
  EXPECT_EQ(problems(), c.problems);
  EXPECT_EQ(check(), c.problems.empty() ? 0 : 1);
  // Whatever was wrong, the command puts it right.
  ASSERT_EQ(build(), 0) << built;
  // ElementsAre without arguments matches only an empty list: the missing file was written, the
  // outdated one replaced and the stray one removed.
  EXPECT_THAT(problems(), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedNavigationCheckTest,
    ::testing::Values(
        CheckCase{"Matching", [](ShippedNavigationTest& t) { ASSERT_EQ(t.build(), 0); }, {}},
        CheckCase{"BuiltFromOtherGeometry",
                  [](ShippedNavigationTest& t) {
                    ASSERT_EQ(t.build(), 0);
                    // The mesh on disk still comes from the floor of 20, while the world now has
                    // one of 24.
                    t.writeWorld(24);
                  },
                  {"navmesh/W.bin:/: was built from other geometry or settings than world 'W' "
                   "has; run island --build-navigation"}},
        CheckCase{"Missing",
                  [](ShippedNavigationTest&) {},
                  {"navmesh/W.bin:/: is missing, and world 'W' has a NavMeshSurface; run "
                   "island --build-navigation"}},
        CheckCase{"Stray",
                  [](ShippedNavigationTest& t) {
                    ASSERT_EQ(t.build(), 0);
                    // W.bin matches its world here, so the stray file is the only problem
                    // expected.
                    std::ofstream(t.content() / "navmesh/Old.bin") << "a world since removed";
                  },
                  {"navmesh/Old.bin:/: belongs to no world with a NavMeshSurface; run island "
                   "--build-navigation, which removes it"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedNavigationTest, TheAppsWorldsReadTheirShippedMeshUntilTheirGeometryChanges) {
  ASSERT_EQ(build(), 0) << built;
  auto startW = [this] {
    AppSettings settings;
    settings.contentDir = content();
    settings.dataDir = root.path() / "data";
    settings.startWorld = "W";
    auto app = std::make_unique<GameApp>(settings);
    EXPECT_TRUE(app->loadContent());
    app->start();
    app->frame(1.0f / 60.0f);
    return app;
  };
  {
    // This app ends with the block, before the world file is rewritten and a second app starts on
    // the same folders.
    auto app = startW();
    auto& navigation = app->world()->system<engine::NavigationWorld>();
    EXPECT_TRUE(navigation.report().fromContent);
    EXPECT_EQ(navigation.meshesBuilt(), 0);
  }
  writeWorld(24);
  auto app = startW();
  auto& navigation = app->world()->system<engine::NavigationWorld>();
  // The mesh is built at run time here, so the report is read only after waiting for it.
  navigation.waitForMesh();
  EXPECT_TRUE(navigation.report().ready);
  EXPECT_FALSE(navigation.report().fromContent);
  EXPECT_EQ(navigation.meshesBuilt(), 1);
  EXPECT_THAT(log.text(), HasSubstr("run island --build-navigation"));
}

}  // namespace
}  // namespace island
