// Projectiles in the open world's harbour: 20 shots in the air at every frame (four of each kind,
// arcs and straight flights, arrows lying and bombs going off), a shot that is spent and back in
// its pool replaced at once, with every pool warm. Reports the frame's cost and its allocations.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "alloc_counter.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/player/player_move.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_projectile.hpp"
#include "harbour_app.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kInFlight = 20;
constexpr int kQuietFrames = 1200;
constexpr int kMaxWarmFrames = 20000;
constexpr std::array<TypeProjectile, 5> kKinds = {
    TypeProjectile::arrow, TypeProjectile::bomb, TypeProjectile::knife, TypeProjectile::magicSphere,
    TypeProjectile::toxic};

// Keeps kInFlight shots out of the pool, each on a line 12 units from the hero that never
// reaches him.
class Volley {
 public:
  explicit Volley(engine::World& world) : pool_(world.findFirst<PoolManager>()->poolPorjectile()) {}

  void topUp() {
    const glm::vec3 hero = PlayerMove::Position;
    for (std::size_t i = 0; i < kInFlight; ++i) {
      if (shots_[i] != nullptr && shots_[i]->entity().activeInHierarchy()) continue;
      shots_[i] = pool_->GetProjectile(kKinds[i % kKinds.size()]);
      if (shots_[i] == nullptr) continue;
      const float angle = static_cast<float>(i) * 2.399963f;  // golden angle: spread, repeatable
      const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
      const glm::vec3 along{-out.z, 0.0f, out.x};
      const glm::vec3 start = hero + out * 12.0f + glm::vec3(0.0f, 1.2f, 0.0f);
      const glm::vec3 target = start + along * 8.0f - glm::vec3(0.0f, 1.2f, 0.0f);
      shots_[i]->transform().setPosition(start);
      shots_[i]->transform().setRotation(engine::math::lookRotation(along));
      shots_[i]->UpdateTargetPosition(start, target, 5.0f, 0.0f);
    }
  }

  int out() const {
    int count = 0;
    for (const ProjectileMain* shot : shots_) {
      count += shot != nullptr && shot->entity().activeInHierarchy();
    }
    return count;
  }
  int flying() const {
    int count = 0;
    for (const ProjectileMain* shot : shots_) {
      count += shot != nullptr && shot->entity().activeInHierarchy() &&
               shot->typeState() != TypeState::die;
    }
    return count;
  }

 private:
  PoolProjectile* pool_ = nullptr;
  std::array<ProjectileMain*, kInFlight> shots_{};
};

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
  Volley volley(world);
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
