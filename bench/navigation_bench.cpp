// The navigation on a 300 x 300 island with 200 box obstacles: building the mesh (and reading it
// back from the cache), 100 path queries, and agents walking in steady state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/detour_navigation.hpp"
#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_builder.hpp"
#include "engine/navigation/nav_mesh_cache.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/navigation_world.hpp"

namespace {

constexpr float kIslandSize = 300.0f;
constexpr int kObstacles = 200;

// The position is the centre of the box and the size its full extents; the yaw turns it about the
// vertical axis.
struct Obstacle {
  glm::vec3 position;
  glm::vec3 size;
  float yaw;  // degrees
};

// The same island every run: a seeded scatter of rocks and huts.
std::vector<Obstacle> scatterObstacles() {
  engine::Random random(7);
  std::vector<Obstacle> obstacles;
  for (int i = 0; i < kObstacles; ++i) {
    // Braced lists are evaluated left to right, so the draws happen in a fixed order. Adding or
    // reordering a draw changes the whole layout after it, and with it the figures of every
    // benchmark here.
    const glm::vec3 size{random.range(1.0f, 6.0f), random.range(1.0f, 4.0f),
                         random.range(1.0f, 6.0f)};
    // Centres stay within 140 units of the middle on both axes. The widest box, 6 x 6 turned by 45
    // degrees, reaches about 4.2 units from its centre, so it ends well short of the island's edge
    // at 150.
    const float half = kIslandSize * 0.5f - 10.0f;
    // Half the height as y sets the box on the ground at y = 0: one 4 units high has its centre at
    // 2.
    obstacles.push_back({{random.range(-half, half), size.y * 0.5f, random.range(-half, half)},
                         size,
                         random.range(0.0f, 90.0f)});
  }
  return obstacles;
}

engine::NavGeometry islandGeometry() {
  engine::NavGeometry geometry;
  // The slab is 1 unit thick and centred at -0.5, which puts its top at y = 0, where the rocks
  // stand and the path queries lie.
  geometry.addBox(glm::mat4(1.0f), {0.0f, -0.5f, 0.0f}, {kIslandSize, 1.0f, kIslandSize},
                  engine::NavArea::walkable);
  for (const Obstacle& o : scatterObstacles()) {
    // The rotation applies first and the translation second, so a box turns about its own centre.
    // The other order would swing it around the middle of the island.
    const glm::mat4 placement = glm::rotate(glm::translate(glm::mat4(1.0f), o.position),
                                            glm::radians(o.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    geometry.addBox(placement, glm::vec3(0.0f), o.size, engine::NavArea::obstacle);
  }
  return geometry;
}

engine::NavMeshData buildIsland() {
  engine::NavMeshData mesh;
  std::string error;
  // There is no benchmark state here to report an error through, so a failed build ends the whole
  // process.
  if (!engine::buildNavMesh(islandGeometry(), engine::NavMeshSettings{}, mesh, error)) {
    std::abort();
  }
  return mesh;
}

void BM_NavMeshBuild(benchmark::State& state) {
  // The geometry is made once, outside the loop, so the timing covers buildNavMesh() alone.
  const engine::NavGeometry geometry = islandGeometry();
  engine::NavMeshData mesh;
  std::string error;
  for (auto _ : state) {
    if (!engine::buildNavMesh(geometry, engine::NavMeshSettings{}, mesh, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["tiles"] = static_cast<double>(mesh.tiles.size());
  state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
}
// The count is fixed at three builds instead of being chosen by the library from the running time.
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a cache hit costs instead: decoding the file's bytes and handing the tiles to Detour.
void BM_NavMeshFromCache(benchmark::State& state) {
  // Building and encoding happen before the loop and are not timed.
  const engine::NavMeshData built = buildIsland();
  const std::string bytes = engine::encodeNavMesh(built, 1);
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = engine::decodeNavMesh(bytes, 1);
    std::string error;
    auto navigation = engine::DetourNavigation::create(*mesh, engine::NavMeshSettings{}, error);
    polygons = navigation->polygonCount();
    // Keeps the compiler from dropping the result as unused. The loop's locals are destroyed at
    // the end of each pass, so their teardown is timed too.
    benchmark::DoNotOptimize(navigation);
  }
  state.counters["polygons"] = polygons;
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

void BM_NavPathQueries(benchmark::State& state) {
  std::string error;
  auto navigation =
      engine::DetourNavigation::create(buildIsland(), engine::NavMeshSettings{}, error);
  engine::Random random(11);
  std::vector<std::pair<glm::vec3, glm::vec3>> queries;
  // End points reach 145 units from the middle and are drawn without regard to the rocks, so one
  // can fall inside an obstacle.
  const float half = kIslandSize * 0.5f - 5.0f;
  for (int i = 0; i < 100; ++i) {
    queries.emplace_back(glm::vec3{random.range(-half, half), 0.0f, random.range(-half, half)},
                         glm::vec3{random.range(-half, half), 0.0f, random.range(-half, half)});
  }
  // One path serves all the queries, with room for 256 corners reserved up front, so growing that
  // list up to there does not count as an allocation.
  engine::NavPath path;
  path.corners.reserve(256);
  int complete = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports one round of 100 queries, while allocations add
    // up over all passes and are divided at the end.
    complete = 0;
    const std::size_t before = allocationCount();
    for (const auto& [from, to] : queries) complete += navigation->findPath(from, to, path);
    allocations += allocationCount() - before;
  }
  state.counters["complete_of_100"] = complete;
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavPathQueries)->Unit(benchmark::kMicrosecond);

// Walks to a random spot, and picks the next one on arrival, as patrolling enemies do.
class Patrol : public engine::Component {
 public:
  // Not owned, and must be set before the first update.
  engine::NavMeshAgent* agent = nullptr;
  engine::Random random{0};

 protected:
  void update() override {
    // An agent without a path gets a destination straight away, which also starts its first walk;
    // one with a path draws a new spot only once 0.5 units or less remain.
    if (agent->hasPath() && agent->remainingDistance() > 0.5f) return;
    const float half = kIslandSize * 0.5f - 5.0f;
    agent->setDestination({random.range(-half, half), 0.0f, random.range(-half, half)});
  }
};

// Builds the island of islandGeometry() again, this time from entities and components, then adds
// the walkers. Any world name is accepted and gives the same world.
class IslandWithAgents : public engine::WorldSource {
 public:
  explicit IslandWithAgents(int agents) : agents_(agents) {}
  bool has(std::string_view) const override { return true; }
  void build(std::string_view, engine::World& world) override {
    world.system<engine::NavigationWorld>().setCacheFolder({});
    world.createEntity("Surface").addComponent<engine::NavMeshSurface>();
    auto& ground = world.createEntity("Ground").addComponent<engine::NavMeshSource>();
    ground.center = {0.0f, -0.5f, 0.0f};
    ground.size = {kIslandSize, 1.0f, kIslandSize};
    for (const Obstacle& o : scatterObstacles()) {
      engine::Entity& rock = world.createEntity("Rock");
      rock.transform().setLocalPosition(o.position);
      // Takes the yaw in degrees as stored, where islandGeometry() has to convert it to radians.
      rock.transform().setLocalEulerAngles({0.0f, o.yaw, 0.0f});
      auto& source = rock.addComponent<engine::NavMeshSource>();
      source.size = o.size;
      source.obstacle = true;
    }
    for (int i = 0; i < agents_; ++i) {
      engine::Entity& walker = world.createEntity("Walker");
      // Rows of ten, 20 units apart in x from -90 to 90, with 8 units between rows. Walker 37 has
      // column 7 and row 3, so it starts at x = 50, z = 24.
      walker.transform().setLocalPosition(
          {static_cast<float>(i % 10) * 20.0f - 90.0f, 0.0f, static_cast<float>(i / 10) * 8.0f});
      auto& agent = walker.addComponent<engine::NavMeshAgent>();
      auto& patrol = walker.addComponent<Patrol>();
      patrol.agent = &agent;
      // Seeds start at 1 and differ per walker, so the walkers do not share one sequence and each
      // repeats its own in every run.
      patrol.random = engine::Random(static_cast<std::uint32_t>(i + 1));
    }
  }

 private:
  int agents_;
};

void BM_NavAgentsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Declared before the runtime, so it is destroyed after it.
  IslandWithAgents source(count);
  engine::Runtime runtime(source, {});
  runtime.loadWorld("island");
  // The mesh, every agent's first path and the corner buffers come in during the first frames.
  for (int i = 0; i < 300; ++i) runtime.frame(1.0f / 60.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    runtime.frame(1.0f / 60.0f);
    allocations += allocationCount() - before;
  }
  state.counters["agents"] = count;
  // One iteration is one frame, so this is the average number of allocations per frame for all
  // walkers together.
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavAgentsFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
