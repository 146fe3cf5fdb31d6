// Projectiles in the open world's harbour: 20 shots in the air at every frame (four of each kind,
// arcs and straight flights, arrows lying and bombs going off), a shot that is spent and back in
// its pool replaced at once, with every pool warm. Reports the frame's cost and its allocations.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/world.hpp"
#include "game/pools/pool_manager.hpp"
#include "harbour_app.hpp"
#include "projectile_volley.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kInFlight = 20;
constexpr int kQuietFrames = 1200;
constexpr int kMaxWarmFrames = 20000;
using Volley = bench_support::ProjectileVolley<kInFlight>;

void BM_ProjectileFlightFrame(benchmark::State& state) {
  HarbourApp harbour("island-projectile-bench");
  if (!harbour.started()) {
    state.SkipWithError("the content does not load");
    return;
  }
  island::GameApp& app = harbour.app();
  engine::World& world = *app.world();
  if (world.findFirst<PoolManager>() == nullptr ||
      world.findFirst<PoolManager>()->poolPorjectile() == nullptr) {
    state.SkipWithError("the open world has no projectile pool");
    return;
  }
  Volley volley(world, bench_support::Aim::past, 5.0f);
  auto frame = [&] {
    volley.topUp();
    app.frame(kFrame);
  };
  // Warm until a long run of frames allocates nothing: every kind's queue then holds what the
  // volley needs at its peak.
  int warmFrames = 0;
  for (int quiet = 0; quiet < kQuietFrames && warmFrames < kMaxWarmFrames; ++warmFrames) {
    const std::size_t before = allocationCount();
    frame();
    quiet = allocationCount() == before ? quiet + 1 : 0;
  }

  std::size_t allocations = 0;
  double flying = 0.0;
  double out = 0.0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    frame();
    allocations += allocationCount() - before;
    flying += volley.flying();
    out += volley.out();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["shots_flying"] = flying / iterations;
  state.counters["shots_out"] = out / iterations;
  state.counters["warm_frames"] = warmFrames;
}
BENCHMARK(BM_ProjectileFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
