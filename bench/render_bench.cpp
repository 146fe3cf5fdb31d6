// A frame of a world full of render-facing state: ships on spline paths, looping particle
// systems, and the front end's walk over every mesh renderer's material. Steady state allocates
// nothing.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/path/spline_follower.hpp"
#include "engine/path/spline_path.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_state.hpp"

namespace {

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
      ship.setSpeed(4.0f + static_cast<float>(i % 7));
      ship.setApplyRotation(true);
    }
    for (int i = 0; i < effects_; ++i) {
      world.createEntity("Smoke").addComponent<engine::ParticleSystem>().setLoop(i % 2 == 0);
    }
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
  float drawn = 0.0f;
  // What a front end reads per frame: the list and the material each renderer draws with.
  runtime.onRender = [&drawn](engine::World& world) {
    for (engine::MeshRenderer* mesh : world.system<engine::RenderState>().meshRenderers()) {
      drawn += mesh->drawnMaterial().colorProperty("_BaseColor").b;
    }
  };
  runtime.loadWorld("harbour");
  for (int i = 0; i < 3; ++i) runtime.frame(1.0f / 60.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    runtime.frame(1.0f / 60.0f);
    allocations += allocationCount() - before;
  }
  benchmark::DoNotOptimize(drawn);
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
  const float length = route.length();
  float d = 0.0f;
  glm::vec3 sum(0.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    sum += route.positionAt(d) + route.directionAt(d);
    allocations += allocationCount() - before;
    d += 0.37f;
    if (d > length) d = 0.0f;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderSplineSample);

}  // namespace
