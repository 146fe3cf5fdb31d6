// An open-world frame with the hero standing idle in the harbour while thousands of copies of the
// stock tree stand around on a grid, none of them touched: what a world's idle things cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include <glm/vec3.hpp>

#include "alloc_counter.hpp"
#include "engine/core/world.hpp"
#include "harbour_app.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kSpawn{-20.0f, 0.0f, -4.0f};  // the harbour's spawn point
constexpr float kSpacing = 3.0f;
// Trees stay this far from the hero, well out of its 2.2-unit reach, so it never swings.
constexpr float kClearing = 6.0f;

// Copies of the tree template on a square grid centred on the spawn point, row by row.
int plantForest(island::GameApp& app, int count) {
  const engine::Entity* tree = app.content().templateRoot("T_Tree");
  if (tree == nullptr) return 0;
  engine::World& world = *app.world();
  engine::Entity& forest = world.createEntity("Forest");
  // A few lines more than the square root, for the cells of the clearing.
  const int cellsPerLine = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))) + 4;
  const auto along = [&](int cell) {
    return static_cast<float>(cell - cellsPerLine / 2) * kSpacing;
  };
  int planted = 0;
  for (int row = 0; row < cellsPerLine && planted < count; ++row) {
    for (int column = 0; column < cellsPerLine && planted < count; ++column) {
      const glm::vec3 offset{along(column), 0.0f, along(row)};
      if (offset.x * offset.x + offset.z * offset.z < kClearing * kClearing) continue;
      engine::Entity& copy = world.instantiate(*tree, &forest);
      copy.transform().setPosition(kSpawn + offset);
      ++planted;
    }
  }
  return planted;
}

void BM_IdleForestFrame(benchmark::State& state) {
  HarbourApp harbour("island-idle-bench");
  if (!harbour.started()) {
    state.SkipWithError("the content does not load");
    return;
  }
  island::GameApp& app = harbour.app();
  const int planted = plantForest(app, static_cast<int>(state.range(0)));
  if (planted != state.range(0)) {
    state.SkipWithError("the tree template is missing");
    return;
  }
  // The trees' emerging animation and their first frames, then pools and lists at their size.
  app.runFrames(300, kFrame);

  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    app.frame(kFrame);
    allocations += allocationCount() - before;
  }
  state.counters["trees_added"] = planted;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleForestFrame)
    ->Arg(0)
    ->Arg(800)
    ->Arg(1600)
    ->Arg(3200)
    ->Arg(6400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
