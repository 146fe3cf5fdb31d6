// A combat frame in the open world with every location open: swordsmen stand in a ring around
// the hero in the harbour, each given him as its target, so that all of them are awake and chase
// him over the navigation mesh and strike when they reach him; 20 shots fly at him; he swings
// back at whoever is in reach, and steps aside now and then so that the chase goes on. Neither side
// may die, so the fight goes on for as long as we measure: the enemies' blows and the shots carry
// no damage (they still land and are counted by the hero's health), and after every frame the
// enemies are healed. A hero who died would be forgotten by every enemy until he walked into its
// zone again.
//
// The argument is the number of enemies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/enemy_attack.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/units/health.hpp"
#include "game/world/location_main.hpp"
#include "harbour_app.hpp"
#include "projectile_volley.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxChainFrames = 60 * 60;
constexpr int kQuietFrames = 60 * 60 * 12;
constexpr int kMaxWarmFrames = 60 * 60 * 60;
constexpr std::size_t kShots = 20;
// An open stretch of the harbour, on the navigation mesh, away from its trees.
constexpr glm::vec3 kArena{-20.0f, 0.0f, -4.0f};
constexpr const char* kEnemyTemplate = "T_Swordsman";
constexpr int kStepFrames = 120;
constexpr glm::vec3 kStep{2.5f, 0.0f, 0.0f};

// Every location of the chain open, as a player who opened them all finds it on a later launch.
HarbourApp::SaveWriting openChain(bool& written) {
  return [&written](island::GameApp&, const engine::SaveFolder& saves) {
    written =
        saves.write("LevelManager", R"({"sceneName":"Island","isTutorial":true,"levelNumber":5})");
    for (const char* location : {"Forest", "Quarry", "Swamp", "Coast", "Castle"}) {
      written = saves.write(location, R"({"typeState":0,"enabled":true})") && written;
    }
  };
}

bool chainOpen(engine::World& world) {
  for (const LocationMain* location : world.findAll<LocationMain>()) {
    if (location->locationName() == "Castle") return true;
  }
  return false;
}

// The enemies in rings around the arena, each chasing the hero.
std::vector<EnemyMain*> surround(island::GameApp& app, const engine::Entity& source, int count,
                                 BaseUnitComponent::Main& hero) {
  engine::World& world = *app.world();
  std::vector<EnemyMain*> enemies;
  engine::Entity& holder = world.createEntity("BenchEnemies");
  for (int i = 0; i < count; ++i) {
    const float ring = 4.0f + 1.5f * static_cast<float>(i / 20);
    const float angle = static_cast<float>(i) * 2.399963f;  // golden angle: spread, repeatable
    engine::Entity& copy = world.instantiate(source, &holder);
    copy.transform().setPosition(kArena + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * ring);
    if (auto* enemy = copy.getComponent<EnemyMain>()) enemies.push_back(enemy);
  }
  app.frame(kFrame);  // their first frame takes their posts
  for (EnemyMain* enemy : enemies) {
    if (auto* attack = enemy->GetComponentFromItem<EnemyAttack>()) attack->setDamage(0.0f);
    enemy->UpdateTarget(&hero);
  }
  return enemies;
}

// One fight, warmed up once and then measured by every run the library makes for its argument:
// the warm-up is long, and a fight that was warm stays warm.
class Fight {
 public:
  explicit Fight(int enemyCount) : harbour_("island-combat-bench", openChain(written_)) {
    if (!harbour_.started() || !written_) {
      error_ = "the content does not load or the records cannot be written";
      return;
    }
    island::GameApp& app = harbour_.app();
    engine::World& world = *app.world();
    for (int frames = 0; !chainOpen(world) && frames < kMaxChainFrames; ++frames) {
      app.frame(kFrame);
    }
    hero_ = world.findFirst<PlayerMain>();
    const engine::Entity* source = app.content().templateRoot(kEnemyTemplate);
    if (!chainOpen(world) || hero_ == nullptr || source == nullptr) {
      error_ = "the chain did not open, or the hero or the enemy template is missing";
      return;
    }
    hero_->transform().setPosition(kArena);
    heroHealth_ = hero_->GetComponentFromItem<PlayerHealth>();
    attack_ = hero_->GetComponentFromItem<PlayerAttack>();
    enemies_ = surround(app, *source, enemyCount, *hero_);
    for (EnemyMain* enemy : enemies_) {
      enemyHealth_.push_back(enemy->GetComponentFromItem<BaseUnitComponent::Health>());
    }
    volley_.emplace(world, bench_support::Aim::atTheHero, 0.0f);
    // The fight's pools grow whenever it reaches a new peak: reward icons of a finished quest
    // task, debris of trees felled close together, floating labels, and their parking. Such peaks
    // come minutes apart (the icons alone fly for about three), and ever more rarely, so the
    // warm-up fights until none has come for twelve minutes.
    for (int quiet = 0; quiet < kQuietFrames && warmFrames_ < kMaxWarmFrames; ++warmFrames_) {
      quiet = frame() == 0 ? quiet + 1 : 0;
    }
  }

  const char* error() const { return error_; }
  int warmFrames() const { return warmFrames_; }
  const std::vector<EnemyMain*>& enemies() const { return enemies_; }
  const PlayerAttack* heroAttack() const { return attack_; }
  int shotsFlying() const { return volley_->flying(); }

  // One frame of the fight; the allocations it made.
  std::size_t frame() {
    // The hero steps between two spots of the arena every two seconds, so the fight keeps
    // moving: the enemies run after him, and those that reach him strike.
    if (++frameCount_ % kStepFrames == 0) {
      const bool west = (frameCount_ / kStepFrames) % 2 == 0;
      hero_->transform().setPosition(kArena + (west ? -kStep : kStep));
    }
    volley_->topUp();
    const std::size_t before = allocationCount();
    harbour_.app().frame(kFrame);
    const std::size_t allocations = allocationCount() - before;
    heal();
    return allocations;
  }

 private:
  void heal() {
    if (heroHealth_ != nullptr) heroHealth_->setHealth(heroHealth_->maxHealth());
    for (BaseUnitComponent::Health* health : enemyHealth_) {
      if (health != nullptr) health->setHealth(health->maxHealth());
    }
  }

  bool written_ = false;
  HarbourApp harbour_;
  const char* error_ = nullptr;
  PlayerMain* hero_ = nullptr;
  PlayerHealth* heroHealth_ = nullptr;
  const PlayerAttack* attack_ = nullptr;
  std::vector<EnemyMain*> enemies_;
  std::vector<BaseUnitComponent::Health*> enemyHealth_;
  std::optional<bench_support::ProjectileVolley<kShots>> volley_;
  int frameCount_ = 0;
  int warmFrames_ = 0;
};

// The fight of the last argument; a new argument ends it and starts its own.
Fight& fightOf(int enemyCount) {
  static std::unique_ptr<Fight> fight;
  static int count = -1;
  if (!fight || count != enemyCount) {
    fight.reset();
    fight = std::make_unique<Fight>(enemyCount);
    count = enemyCount;
  }
  return *fight;
}

void BM_CombatFrame(benchmark::State& state) {
  Fight& fight = fightOf(static_cast<int>(state.range(0)));
  if (fight.error() != nullptr) {
    state.SkipWithError(fight.error());
    return;
  }
  std::size_t allocations = 0;
  double chasing = 0.0;
  double striking = 0.0;
  double shots = 0.0;
  double swinging = 0.0;
  const PlayerAttack* attack = fight.heroAttack();
  for (auto _ : state) {
    allocations += fight.frame();
    for (const EnemyMain* enemy : fight.enemies()) {
      chasing += enemy->typeState() == TypeState::move;
      striking += enemy->typeState() == TypeState::attack;
    }
    shots += fight.shotsFlying();
    swinging += attack != nullptr && !attack->targetUnits().empty();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["enemies"] = static_cast<double>(fight.enemies().size());
  state.counters["chasing"] = chasing / iterations;
  state.counters["striking"] = striking / iterations;
  state.counters["shots_flying"] = shots / iterations;
  state.counters["hero_swinging"] = swinging / iterations;
  state.counters["warm_frames"] = fight.warmFrames();
}
BENCHMARK(BM_CombatFrame)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
