#pragma once
// The authored projectiles (T_Arrow, T_Bomb, T_Knife, T_MagicSphere, T_Toxic) and the authored
// hero in a small world of their own: the level manager, the pools (projectiles, floating texts,
// revival effects), the ground and the hero at the origin facing +z, with no armour, vampirism
// or regeneration, so every point of damage shows in his health. A test may change the numbers
// of a projectile record before the world starts. Frames are 0.03 s.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/outfit_data.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/run_state.hpp"

namespace projectile_support {

constexpr const char* kWorld = R"({"name": "W", "entities": [
  {"name": "Managers", "children": [
    {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
      "_openWorldScene": "W", "_tutorialWorldScene": "W", "_isClearData": false}}]},
    {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
    {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
      "poolDynamicGUI": "Managers/PoolManager/DynamicGUI",
      "poolPorjectile": "Managers/PoolManager/Projectile",
      "poolParticle": "Managers/PoolManager/Particle"}}],
     "children": [
      {"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
        "_textDynamicComponents": ["@T_TxtTakeDamage", "@T_TxtCritical", "@T_TxtVampirism",
                                   "@T_TxtHealth", "@T_TxtProtection", "@T_TxtExperience"]}}]},
      {"name": "Projectile", "components": [{"type": "PoolProjectile", "fields": {
        "_projectileTemplate": ["@T_Arrow", "@T_Bomb", "@T_Knife", "@T_MagicSphere",
                                "@T_Toxic"]}}]},
      {"name": "Particle", "components": [{"type": "PoolParticle", "fields": {
        "_particleTemplates": ["@T_FxRevivel"]}}]}]}]},
  {"name": "Joystick", "components": [{"type": "engine::FloatingJoystick"}]},
  {"name": "Ground", "layer": 12, "position": [0, -0.5, 0], "components": [
    {"type": "engine::BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"name": "Hero", "template": "T_Hero", "position": [0, 0, 0]}]})";

// Numbers of projectile records to change before the world starts: record id -> field -> value.
using RecordChanges = std::map<std::string, std::map<std::string, double>>;

// Counts the blows the hero takes (every hit whose damage is not 0, poison ticks included).
struct BlowCounter {
  int blows = 0;
  void OnTakeDamage() { ++blows; }
};

// Counts the bombs that go off.
struct ExplosionCounter {
  int explosions = 0;
  ExplosionCounter() { EventManager::OnExplosionBomb.subscribe(this, &ExplosionCounter::Count); }
  ~ExplosionCounter() { EventManager::OnExplosionBomb.unsubscribe(this, &ExplosionCounter::Count); }
  ExplosionCounter(const ExplosionCounter&) = delete;
  ExplosionCounter& operator=(const ExplosionCounter&) = delete;
  void Count() { ++explosions; }
};

class ProjectileWorld {
 public:
  static constexpr float kFrame = 0.03f;
  // Where the hero's chest is: shots aimed there touch him.
  static inline const glm::vec3 kChest{0.0f, 1.2f, 0.0f};

  explicit ProjectileWorld(const RecordChanges& changes = {}) {
    run_.emplace("island-projectile-");
    SaveDataManagar::UseDataPath(run_->root() / "save");
    ResetRunState();
    for (const char* folder : {"templates", "config", "animators", "sprites", "materials"}) {
      run_->copyAuthored(folder, [](const std::string&) { return true; });
    }
    for (const auto& [id, fields] : changes) changeRecord(id, fields);
    run_->write("content/worlds/W.json", kWorld);
  }
  // The world goes first: it saves its records on the way out.
  ~ProjectileWorld() {
    if (health != nullptr) health->onTakeDamage.unsubscribe(&counter_, &BlowCounter::OnTakeDamage);
    run_.reset();
    ResetRunState();
  }
  ProjectileWorld(const ProjectileWorld&) = delete;
  ProjectileWorld& operator=(const ProjectileWorld&) = delete;

  // Starts the open world and shows the hero.
  ::testing::AssertionResult start() {
    LevelManager::Data progress;
    progress.isTutorial = true;
    SaveDataManagar::Save(LevelManager::_keySaveData, progress);
    for (auto [key, outfit, improve] :
         {std::tuple{"bodyArmor_protection", TypeOutfit::bodyArmor, TypeImprove::protection},
          std::tuple{"helmet_vampirism", TypeOutfit::helmet, TypeImprove::vampirism},
          std::tuple{"helmet_regeneration", TypeOutfit::helmet, TypeImprove::regeneration}}) {
      SaveDataManagar::Save(key, Outfit::Data(outfit, TypeWeapon::Nothing, improve, 1, 0.0f, 0.0f));
    }
    if (auto started = run_->start(kFrame); !started) return started;
    hero = world().findFirst<PlayerMain>(true);
    if (hero == nullptr) return ::testing::AssertionFailure() << "no hero";
    health = hero->GetComponentFromItem<PlayerHealth>();
    pools = world().findFirst<PoolManager>(true);
    if (health == nullptr || pools == nullptr || pools->poolPorjectile() == nullptr) {
      return ::testing::AssertionFailure() << "no hero health or no projectile pool";
    }
    health->onTakeDamage.subscribe(&counter_, &BlowCounter::OnTakeDamage);
    frames(1);
    EventManager::OnSpawnPlayer.raise();
    frames(1);
    return ::testing::AssertionSuccess();
  }

  engine::World& world() { return run_->world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_->runtime().frame(kFrame);
  }
  void seconds(float time) { frames(static_cast<int>(time / kFrame + 0.5f)); }

  // A shot as an archer fires it: taken from the pool, placed at `start` facing `target`, then
  // handed its start, target and blow.
  // Held by reference: a shot given back to a pool that keeps none of its kind is destroyed.
  engine::Ref<ProjectileMain> shoot(TypeProjectile kind, const glm::vec3& start,
                                    const glm::vec3& target, float damage = 10.0f,
                                    float criticalDamage = 0.0f) {
    ProjectileMain* projectile = pools->poolPorjectile()->GetProjectile(kind);
    if (projectile == nullptr) return nullptr;
    projectile->transform().setPosition(start);
    glm::vec3 facing = target - start;
    facing.y = 0.0f;
    if (glm::dot(facing, facing) > 0.0f) {
      projectile->transform().setRotation(engine::math::lookRotation(glm::normalize(facing)));
    }
    projectile->UpdateTargetPosition(start, target, damage, criticalDamage);
    return projectile;
  }
  // Out of the pool and in the world.
  static bool out(const engine::Ref<ProjectileMain>& projectile) {
    return projectile && projectile->entity().activeInHierarchy();
  }
  void moveHero(const glm::vec3& to) {
    hero->transform().setPosition(to);
    frames(1);
  }
  // What the hero lost since the world started.
  float lost() const { return health->maxHealth() - health->health(); }
  int blows() const { return counter_.blows; }

  PlayerMain* hero = nullptr;
  PlayerHealth* health = nullptr;
  PoolManager* pools = nullptr;

 private:
  void changeRecord(const std::string& id, const std::map<std::string, double>& fields) {
    std::ifstream in(run_->authored() / "config" / (id + ".json"));
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(in);
    for (const auto& [name, value] : fields) record["fields"][name] = value;
    run_->write("content/config/" + id + ".json", record.dump(2));
  }

  unit_test_support::QuietLog quiet_;
  BlowCounter counter_;
  std::optional<unit_test_support::ContentRun> run_;
};

}  // namespace projectile_support
