// A harvesting frame in the open world's harbour: the hero swings into a group of trees while
// 200 debris pieces and 200 resource icons are in the air, with every pool warm.
#include <benchmark/benchmark.h>

#include <array>

#include "alloc_counter.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/world.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_health.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_move.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/resource_dynamic_gui.hpp"
#include "harbour_app.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kInFlight = 200;
constexpr int kQuietFrames = 3600;  // a minute of play
constexpr int kMaxWarmFrames = 30000;
// Just in front of the harbour's first tree, facing it, with more trees around.
constexpr glm::vec3 kSwingSpot{-18.0f, 0.0f, -4.0f};

// Keeps a fixed number of pieces and icons in the air: a slot whose thing has landed (gone back
// to its pool) takes a new one.
class Sky {
 public:
  Sky(engine::World& world, const engine::Sprite* icon) : icon_(icon) {
    pool_ = world.findFirst<PoolManager>()->poolDynamicGUI();
  }

  void topUp() {
    const glm::vec3 hero = PlayerMove::Position;
    for (std::size_t i = 0; i < kInFlight; ++i) {
      if (debris_[i] == nullptr || !debris_[i]->entity().activeInHierarchy()) {
        const glm::vec3 from = hero + offset(i, 9.0f);
        debris_[i] =
            pool_->GetDebris(TypeDebris::wood, from + glm::vec3(0.0f, 3.0f, 0.0f), hero, false);
        if (debris_[i] != nullptr) debris_[i]->transform().setPosition(from);
      }
      if (icons_[i] == nullptr || !icons_[i]->entity().activeInHierarchy()) {
        icons_[i] = pool_->GetResourceGUI(icon_, 1);
        if (icons_[i] != nullptr) icons_[i]->transform().setPosition(hero + offset(i, 2.0f));
      }
    }
  }

  int debrisFlying() const { return flying(debris_); }
  int iconsFlying() const { return flying(icons_); }

 private:
  static glm::vec3 offset(std::size_t i, float radius) {
    const float angle = static_cast<float>(i) * 2.399963f;  // golden angle: spread, repeatable
    return {radius * std::cos(angle), 1.0f, radius * std::sin(angle)};
  }
  template <class T>
  static int flying(const std::array<T*, kInFlight>& things) {
    int count = 0;
    for (T* thing : things) count += thing != nullptr && thing->entity().activeInHierarchy();
    return count;
  }

  PoolDynamicGUI* pool_ = nullptr;
  const engine::Sprite* icon_ = nullptr;
  std::array<DebrisMain*, kInFlight> debris_{};
  std::array<ResourceDynamicGUIMain*, kInFlight> icons_{};
};

void BM_HarvestFrame(benchmark::State& state) {
  HarbourApp harbour("island-harvest-bench");
  if (!harbour.started()) {
    state.SkipWithError("the content does not load");
    return;
  }
  island::GameApp& app = harbour.app();
  engine::World& world = *app.world();
  PlayerMove* hero = world.findFirst<PlayerMove>();
  const ResourceConfigSO* wood = app.content().record<ResourceConfigSO>("Res_Wood");
  if (hero == nullptr || wood == nullptr) {
    state.SkipWithError("the harbour has no hero or no wood");
    return;
  }
  hero->transform().setPosition(kSwingSpot);
  hero->transform().setRotation(engine::math::fromEuler({0.0f, 90.0f, 0.0f}));
  // The trees take every blow but never fall, so the swing goes on for as long as we measure.
  auto heal = [&] {
    for (GameResourceComponent::Health* tree : world.findAll<GameResourceComponent::Health>()) {
      tree->setHealth(tree->maxHealth());
    }
  };
  const auto trees = world.findAll<GameResourceComponent::Health>();
  Sky sky(world, wood->data().icon);
  auto swingFrame = [&] {
    sky.topUp();
    for (auto* tree : trees) tree->setHealth(tree->maxHealth());
    app.frame(kFrame);
  };
  // Warm until a long run of frames allocates nothing: the pools have then grown to what the
  // swing and the sky need at their peak, which the hits' own debris push up only now and then.
  int warmFrames = 0;
  for (int quiet = 0; quiet < kQuietFrames && warmFrames < kMaxWarmFrames; ++warmFrames) {
    const std::size_t before = allocationCount();
    swingFrame();
    quiet = allocationCount() == before ? quiet + 1 : 0;
  }
  heal();

  std::size_t allocations = 0;
  double flyingDebris = 0.0;
  double flyingIcons = 0.0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    swingFrame();
    allocations += allocationCount() - before;
    flyingDebris += sky.debrisFlying();
    flyingIcons += sky.iconsFlying();
  }
  const auto iterations = static_cast<double>(state.iterations());
  const PlayerAttack* attack = world.findFirst<PlayerAttack>();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["debris_in_air"] = flyingDebris / iterations;
  state.counters["icons_in_air"] = flyingIcons / iterations;
  state.counters["warm_frames"] = warmFrames;
  state.counters["hero_swinging"] = attack != nullptr && !attack->targetUnits().empty();
}
BENCHMARK(BM_HarvestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
