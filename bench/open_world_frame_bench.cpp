// The open world at rest: the hero stands on open ground away from the harbour's trees, with the
// HUD up. The whole headless frame, the canvas layout pass alone (its share of that frame), and
// a frame with the run traced, each also with 1,600 more trees out of view: what the frame does
// must not grow with things it has nothing to do with.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.hpp"
#include "app/game_app.hpp"
#include "app/trace_writer.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_system.hpp"
#include "fresh_data_folder.hpp"
#include "game/player/player_move.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kOpenGround{10.0f, 0.0f, -25.0f};
constexpr int kForestRow = 40;
constexpr float kForestSpacing = 2.0f;
// Behind the camera, which looks north over the hero.
constexpr glm::vec3 kForestCorner{-60.0f, 0.0f, -200.0f};

class OpenWorld {
 public:
  OpenWorld(int extraTrees, bool traced) {
    island::AppSettings settings;
    settings.contentDir = ISLAND_CONTENT_DIR;
    settings.dataDir = data_.path();
    settings.startWorld = "Island";
    app_ = std::make_unique<island::GameApp>(settings);
    if (!app_->loadContent()) return;
    if (traced) trace_ = std::make_unique<island::TraceWriter>(*app_, [](const engine::Json&) {});
    app_->start();
    app_->runFrames(150, kFrame);  // the harbour opens and the hero appears
    engine::World& world = *app_->world();
    auto* hero = world.findFirst<PlayerMove>();
    const engine::Entity* tree = app_->content().templateRoot("T_Tree");
    if (hero == nullptr || tree == nullptr) return;
    hero->transform().setPosition(kOpenGround);
    engine::Entity& forest = world.createEntity("Forest");
    for (int i = 0; i < extraTrees; ++i) {
      engine::Entity& copy = world.instantiate(*tree, &forest);
      const glm::vec3 cell{static_cast<float>(i % kForestRow), 0.0f,
                           static_cast<float>(i / kForestRow)};
      copy.transform().setPosition(kForestCorner + cell * kForestSpacing);
    }
    app_->runFrames(300, kFrame);  // trees grown, camera settled, pools warm
    ready_ = true;
  }

  bool ready() const { return ready_; }
  island::GameApp& app() { return *app_; }
  engine::World& world() { return *app_->world(); }

 private:
  FreshDataFolder data_;
  std::unique_ptr<island::GameApp> app_;
  std::unique_ptr<island::TraceWriter> trace_;
  bool ready_ = false;
};

template <class Step>
void measure(benchmark::State& state, OpenWorld& world, Step step) {
  if (!world.ready()) {
    state.SkipWithError("the open world has no hero or no tree template");
    return;
  }
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    step();
    allocations += allocationCount() - before;
  }
  state.counters["extra_trees"] = static_cast<double>(state.range(0));
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_OpenWorldFrame(benchmark::State& state) {
  OpenWorld world(static_cast<int>(state.range(0)), false);
  measure(state, world, [&] { world.app().frame(kFrame); });
}
BENCHMARK(BM_OpenWorldFrame)->Arg(0)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The pass the frame runs after late update, on its own: nothing on the HUD changes.
void BM_OpenWorldLayout(benchmark::State& state) {
  OpenWorld world(static_cast<int>(state.range(0)), false);
  if (!world.ready()) {
    state.SkipWithError("the open world has no hero or no tree template");
    return;
  }
  auto& canvases = world.world().system<engine::CanvasSystem>();
  measure(state, world, [&] { canvases.layout(); });
}
BENCHMARK(BM_OpenWorldLayout)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TracedOpenWorldFrame(benchmark::State& state) {
  OpenWorld world(static_cast<int>(state.range(0)), true);
  measure(state, world, [&] { world.app().frame(kFrame); });
}
BENCHMARK(BM_TracedOpenWorldFrame)->Arg(0)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
