// A frame of a world full of render-facing state: ships on spline paths, looping particle
// systems, and the front end's walk over every mesh renderer's material; and the front end's
// choice of what the open world's camera draws, also with 1,600 more trees out of its view.
// Steady state allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <unordered_map>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/path/spline_follower.hpp"
#include "engine/path/spline_path.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_state.hpp"
#include "frontend/render/camera_view.hpp"
#include "frontend/render/mesh_gatherer.hpp"
#include "harbour_app.hpp"

namespace {

// Builds its world in code and accepts any name, so no content is loaded. The renderers are given
// a pointer to the material held here, so a source must outlive the worlds it built; the benchmark
// declares it before the runtime for that reason.
class HarbourSource : public engine::WorldSource {
 public:
  HarbourSource(int ships, int effects, int meshes)
      : ships_(ships), effects_(effects), meshes_(meshes) {}
  bool has(std::string_view) const override { return true; }
  void build(std::string_view, engine::World& world) override {
    auto& route = world.createEntity("Route").addComponent<engine::SplinePath>();
    route.setLocalPoints({{0, 0, 0}, {40, 0, 20}, {80, 0, -20}, {120, 0, 10}, {60, 0, 60}});
    route.setClosed(true);
    for (int i = 0; i < ships_; ++i) {
      auto& ship = world.createEntity("Ship").addComponent<engine::SplineFollower>();
      ship.setPath(&route);
      // Speeds go from 4 to 10 in turn: ship 6 gets 10 and ship 7 is back at 4. Ships of different
      // speeds spread out along the route.
      ship.setSpeed(4.0f + static_cast<float>(i % 7));
      ship.setApplyRotation(true);
    }
    for (int i = 0; i < effects_; ++i) {
      // Even indices loop and odd ones do not, so half of the systems are set to looping.
      world.createEntity("Smoke").addComponent<engine::ParticleSystem>().setLoop(i % 2 == 0);
    }
    // One material serves all the rocks. The property name must match the one the render callback
    // looks up.
    material_.colors.set("_BaseColor", {0.1f, 0.3f, 0.6f, 1.0f});
    for (int i = 0; i < meshes_; ++i) {
      auto& mesh = world.createEntity("Rock").addComponent<engine::MeshRenderer>();
      mesh.setMaterial(&material_);
    }
  }

 private:
  int ships_;
  int effects_;
  int meshes_;
  engine::Material material_;
};

void BM_RenderStateFrame(benchmark::State& state) {
  HarbourSource source(200, 500, 1000);
  engine::Runtime runtime(source, {});
  // Summing the colours and handing the sum to DoNotOptimize at the end keeps the compiler from
  // dropping the reads.
  float drawn = 0.0f;
  // What a front end reads per frame: the list and the material each renderer draws with.
  runtime.onRender = [&drawn](engine::World& world) {
    for (engine::MeshRenderer* mesh : world.system<engine::RenderState>().meshRenderers()) {
      drawn += mesh->drawnMaterial().colorProperty("_BaseColor").b;
    }
  };
  runtime.loadWorld("harbour");
  // A few frames run first, so first-frame setup does not count as steady-state allocation.
  for (int i = 0; i < 3; ++i) runtime.frame(1.0f / 60.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    runtime.frame(1.0f / 60.0f);
    allocations += allocationCount() - before;
  }
  benchmark::DoNotOptimize(drawn);
  // These three repeat the numbers passed to the source above and must change with them.
  state.counters["ships"] = 200;
  state.counters["particle_systems"] = 500;
  state.counters["mesh_renderers"] = 1000;
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderStateFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderSplineSample(benchmark::State& state) {
  engine::Time time;
  engine::World world(time, "path");
  auto& route = world.createEntity("Route").addComponent<engine::SplinePath>();
  route.setLocalPoints({{0, 0, 0}, {40, 0, 20}, {80, 0, -20}, {120, 0, 10}, {160, 0, 0}});
  // The bound at which the sample distance wraps, asked for once so that the loop times only the
  // two lookups.
  const float length = route.length();
  float d = 0.0f;
  glm::vec3 sum(0.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    sum += route.positionAt(d) + route.directionAt(d);
    allocations += allocationCount() - before;
    d += 0.37f;
    // Checked after each advance, so every sample lies between zero and the route's length, both
    // included.
    if (d > length) d = 0.0f;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderSplineSample);

// Ids as the mesh library hands them out, without building anything on a GPU.
class DenseMeshIds final : public frontend::MeshIds {
 public:
  std::uint32_t idFor(const frontend::MeshKey& key) override {
    // The size is read before the insertion, so a new key gets the next free number: the third
    // distinct key gets 2. A known key ignores the argument and returns the id it already has.
    return ids_.try_emplace(key, static_cast<std::uint32_t>(ids_.size())).first->second;
  }

 private:
  std::unordered_map<frontend::MeshKey, std::uint32_t, frontend::MeshKeyHash> ids_;
};

// The open world's frames run between the measured gathers, so whatever moved in play is still
// seen as moved; only the gather for the main camera is timed.
void BM_OpenWorldGather(benchmark::State& state) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kForestRow = 40;
  constexpr float kForestSpacing = 2.0f;
  // Behind the camera, which looks north over the hero.
  constexpr glm::vec3 kForestCorner{-60.0f, 0.0f, -200.0f};
  HarbourApp harbour("island-gather-bench");
  const engine::Entity* tree = harbour.app().content().templateRoot("T_Tree");
  if (!harbour.started() || tree == nullptr) {
    state.SkipWithError("the content does not load or has no tree template");
    return;
  }
  island::GameApp& app = harbour.app();
  engine::World& world = *app.world();
  engine::Entity& forest = world.createEntity("Forest");
  // Fills a grid row by row, 40 to a row. Tree 85 is in column 5 of row 2, which puts it at x =
  // -50, z = -196. With an argument of 0 no tree is added.
  for (int i = 0; i < state.range(0); ++i) {
    engine::Entity& copy = world.instantiate(*tree, &forest);
    const glm::vec3 cell{static_cast<float>(i % kForestRow), 0.0f,
                         static_cast<float>(i / kForestRow)};
    // Sets the world position, so the place does not depend on the parent's transform.
    copy.transform().setPosition(kForestCorner + cell * kForestSpacing);
  }
  app.runFrames(300, kFrame);  // trees grown, camera settled
  auto& render = world.system<engine::RenderState>();
  const engine::Camera* camera = render.mainCamera();
  if (camera == nullptr) {
    state.SkipWithError("the open world has no main camera");
    return;
  }
  DenseMeshIds meshes;
  frontend::InstanceBatcher batcher;
  frontend::FrameStats stats;
  const frontend::RenderToggles toggles;
  // Stats and batches are emptied first, so they describe one gather only. The view is worked out
  // again each time because the frame run in between may have moved the camera.
  const auto gather = [&] {
    stats.reset();
    batcher.clear();
    const frontend::CameraView view = frontend::viewOf(*camera, {540, 960});
    frontend::gatherMeshes(render, frontend::Frustum(view.viewProjection), toggles, meshes, batcher,
                           stats);
  };
  gather();  // the ids and the batcher's lists at their size
  std::size_t allocations = 0;
  double rebuilt = 0.0;
  for (auto _ : state) {
    // Runs before both the allocation reading and the clock start, so the game's own frame counts
    // in neither.
    app.frame(kFrame);
    const std::size_t before = allocationCount();
    const auto start = std::chrono::steady_clock::now();
    gather();
    // With manual timing the library knows only what is reported here, in seconds, so every
    // iteration has to report once.
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocations += allocationCount() - before;
    // Must be added up now, as the next gather resets the stats.
    rebuilt += stats.placementsRebuilt;
  }
  state.counters["extra_trees"] = static_cast<double>(state.range(0));
  state.counters["mesh_renderers"] = static_cast<double>(render.meshRenderers().size());
  // Drawn and culled come from the last gather alone, while rebuilt is a mean over all measured
  // ones.
  state.counters["drawn"] = static_cast<double>(batcher.instanceCount());
  state.counters["culled"] = stats.meshesCulled;
  state.counters["rebuilt"] = rebuilt / static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// The difference between the two runs is what 1,600 trees outside the view cost the gather.
// Iterations are chosen from the reported time only, so a run takes longer than its figures
// suggest.
BENCHMARK(BM_OpenWorldGather)->Arg(0)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
