// A world's navigation as a whole: which surface and sources it builds from, how it reports bad
// settings, that the mesh arrives at a frame boundary by itself, the straight-line mode, and the
// types content may name.
#include "engine/navigation/navigation_world.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/math.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/register_types.hpp"
#include "engine/navigation/straight_line_navigation.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;
using ::testing::HasSubstr;

// Each search resumes one character after the last match, so overlapping matches count too: "aa"
// is found twice in "aaa". An empty part would match at each position and give size + 1.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each test defines a world by name with a builder that fills it, loads it, and then queries its
// navigation or reads the captured log. Settings changed inside the builder are in place before
// the world is loaded.
class NavigationWorldTest : public test_support::RuntimeFixture {
 protected:
  // Looked up on each call, so it belongs to whichever world is loaded now; before load() there is
  // none to ask.
  NavigationWorld& navigation() { return world().system<NavigationWorld>(); }
};

TEST_F(NavigationWorldTest, WithoutASurfaceEveryPathIsNoneAndItSaysSoOnce) {
  defineWorld("Bare", [](World& w) {
    // This world does without buildTestIsland, which would have turned the cache off, so it has to
    // do that itself.
    w.system<NavigationWorld>().setCacheFolder({});
    test_support::addBoxSource(w, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, false);
  });
  load("Bare");
  NavPath path;
  EXPECT_FALSE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  EXPECT_EQ(path.status, NavPathStatus::none);
  glm::vec3 hit;
  EXPECT_FALSE(navigation().samplePosition(TestIsland::kWest, 1.0f, hit));
  // Two queries have failed by now, so a count of one shows that the second did not log the same
  // complaint again.
  EXPECT_EQ(occurrences(log.text(), "has no NavMeshSurface"), 1u);
  EXPECT_EQ(occurrences(log.text(), "has no navigation mesh"), 1u);
}

TEST_F(NavigationWorldTest, OnlySourcesOnTheSurfacesLayersTakePart) {
  constexpr int kDecor = 4;
  defineWorld("Islands", [](World& w) {
    NavMeshSurface& surface = test_support::buildTestIsland(w, false);
    // The mask has one bit per layer: with kDecor = 4, 1 << 4 is 16, and its complement keeps all
    // layers but that one. setLayer below takes the plain index, not the bit.
    surface.layers = ~(1 << kDecor);
    w.findEntity("Islet")->setLayer(kDecor);
  });
  load("Islands");
  glm::vec3 hit;
  // The hit on the main island proves that a mesh exists; without it, the miss on the islet could
  // simply mean that nothing was built.
  EXPECT_TRUE(navigation().samplePosition(TestIsland::kWest, 0.5f, hit));
  EXPECT_FALSE(navigation().samplePosition(TestIsland::kIslet, 0.5f, hit));
}

TEST_F(NavigationWorldTest, UnusableSettingsFallBackToTheirDefaultsWithAWarning) {
  defineWorld("Islands",
              [](World& w) { test_support::buildTestIsland(w).settings.cellSize = -1.0f; });
  load("Islands");
  NavPath path;
  // The build still has to succeed: one bad value is replaced by its default and does not cost the
  // world its mesh.
  EXPECT_TRUE(navigation().findPath(TestIsland::kWest, TestIsland::kEast, path));
  EXPECT_THAT(log.text(), HasSubstr("cellSize -1 cannot be used; using 0.25"));
  // The warning also names the entity and component at fault; "Navigation" is the entity
  // buildTestIsland puts the surface on.
  EXPECT_THAT(log.text(), HasSubstr("Navigation.engine::NavMeshSurface"));
}

TEST_F(NavigationWorldTest, ASecondSurfaceIsIgnoredWithAWarning) {
  defineWorld("Islands", [](World& w) {
    test_support::buildTestIsland(w);
    // Made after the island's own surface, so this is the one to be ignored. Its radius differs so
    // that the mesh shows which surface was used.
    w.createEntity("Spare").addComponent<NavMeshSurface>().settings.agentRadius = 3.0f;
  });
  load("Islands");
  EXPECT_THAT(log.text(), HasSubstr("already has a NavMeshSurface"));
  // The islet spans x from 35 to 45 and the sample is taken at 44. A radius of 3 would end the
  // walkable part at x = 42, 2 m away and far beyond the 0.3 m reach.
  glm::vec3 hit;
  // The spare's 3 m radius would leave nothing walkable a metre from the islet's shore.
  EXPECT_TRUE(navigation().samplePosition({TestIsland::kIslet.x + 4.0f, 0.0f, 0.0f}, 0.3f, hit));
}

TEST_F(NavigationWorldTest, TheMeshArrivesAtAFrameBoundaryWithoutAnyQuery) {
  defineWorld("Islands", [](World& w) { test_support::buildTestIsland(w); });
  load("Islands");
  // The build runs in the background, so the number of frames it takes varies with the machine.
  // The loop is bounded by wall-clock time instead, and a mesh that never arrives fails the test
  // rather than hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!navigation().report().ready && std::chrono::steady_clock::now() < deadline) frames(1);
  const NavMeshBuildReport& report = navigation().report();
  EXPECT_TRUE(report.ready);
  // buildTestIsland sets an empty cache folder, so the mesh has to come from a real build.
  EXPECT_FALSE(report.fromCache);
  EXPECT_GT(report.polygons, 0);
  // Ground, islet and wall are boxes of 6 faces with 2 triangles each: 3 * 12 = 36.
  EXPECT_EQ(report.triangles, 3u * 12u) << "three boxes";
  EXPECT_THAT(log.text(), HasSubstr("navigation mesh of"));
}

TEST_F(NavigationWorldTest, StraightLinesReplaceTheMeshForTestsOfGameCode) {
  NavMeshAgent* agent = nullptr;
  defineWorld("Islands", [&agent](World& w) {
    test_support::buildTestIsland(w);
    // Chosen while the world is being built, before any mesh is asked for. The region of radius 5
    // round the islet's centre reaches from x = 35 to 45.
    w.system<NavigationWorld>().useStraightLines().markUnreachable(TestIsland::kIslet, 5.0f);
    Entity& walker = w.createEntity("Walker");
    walker.transform().setLocalPosition(TestIsland::kWest);
    // The world owns the agent; the pointer stays usable because this world remains loaded to the
    // end of the test.
    agent = &walker.addComponent<NavMeshAgent>();
  });
  load("Islands");
  ASSERT_TRUE(agent->setDestination(TestIsland::kEast));
  EXPECT_EQ(agent->path().corners.size(), 2u) << "straight through the wall";
  // 100 frames of 0.1 s give the agent 10 seconds for the 20 m from west to east.
  frames(100, 0.1f);
  EXPECT_EQ(agent->transform().position(), TestIsland::kEast);
  EXPECT_FALSE(navigation().report().ready) << "no mesh is built";

  // An unreachable target is still accepted, since there is a partial path towards it; only
  // pathComplete() tells the two apart.
  EXPECT_TRUE(agent->setDestination(TestIsland::kIslet));
  EXPECT_FALSE(agent->pathComplete());
}

TEST(NavigationContentTest, ContentNamesTheTypesAndTheirFields) {
  TypeRegistry registry;
  registerNavigationTypes(registry);
  std::vector<std::string> problems;
  ReadContext context;
  // Makes a field name the type does not know count as a problem, so a renamed field fails the
  // final check.
  context.reportUnknownMembers = true;
  context.report = [&](std::string_view at, std::string_view what) {
    problems.push_back(std::string(at) + ": " + std::string(what));
  };
  // Takes the way content takes: find the type by name, create the component, fill it from JSON.
  // The caller keeps the returned component, and the typed references below live only as long as
  // it does.
  auto load = [&](const char* type, const char* fields) {
    const ComponentType* found = registry.findComponent(type);
    EXPECT_NE(found, nullptr) << type;
    auto component = found->create();
    found->load(*component, Json::parse(fields), context);
    return component;
  };

  auto surface = load("engine::NavMeshSurface",
                      R"({"settings": {"cellSize": 0.3, "agentRadius": 0.6, "maxSlope": 30},
                          "layers": 8})");
  auto& s = static_cast<NavMeshSurface&>(*surface);
  EXPECT_EQ(s.settings.cellSize, 0.3f);
  EXPECT_EQ(s.settings.agentRadius, 0.6f);
  EXPECT_EQ(s.settings.maxSlope, 30.0f);
  EXPECT_EQ(s.layers, 8);

  auto source = load("engine::NavMeshSource",
                     R"({"shape": 1, "obstacle": true, "vertices": [[0,0,0],[1,0,0],[0,0,1]],
                         "triangles": [0, 2, 1]})");
  auto& m = static_cast<NavMeshSource&>(*source);
  // Content gives the shape as a number, so the enum's values are part of the file format: 1 has
  // to stay the mesh.
  EXPECT_EQ(m.shape, NavMeshShape::mesh);
  EXPECT_TRUE(m.obstacle);
  EXPECT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1}));

  auto agent = load("engine::NavMeshAgent",
                    R"({"speed": 2, "acceleration": 100, "angularSpeed": 0,
                        "stoppingDistance": 1, "isStopped": true})");
  auto& a = static_cast<NavMeshAgent&>(*agent);
  EXPECT_EQ(a.speed, 2.0f);
  EXPECT_EQ(a.acceleration, 100.0f);
  EXPECT_EQ(a.angularSpeed, 0.0f);
  EXPECT_EQ(a.stoppingDistance, 1.0f);
  EXPECT_TRUE(a.isStopped);

  // The message is evaluated only when the check fails, and then there is a first problem for
  // front() to return.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace engine
