#pragma once
// The authored hero (T_Hero) in a small world of its own: the level manager, the pools of floating
// texts and revival effects, the stick, the ground and one healing camp far from the hero's start
// point. Frames are 0.03 s, so a regeneration tick (every 0.1 s) comes every fourth frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/outfit_data.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_gui.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_visual.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/text_dynamic.hpp"
#include "game/run_state.hpp"

namespace hero_health_support {

constexpr const char* kWorld = R"({"name": "W", "entities": [
  {"name": "Managers", "children": [
    {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
      "_openWorldScene": "W", "_tutorialWorldScene": "W", "_isClearData": false}}]},
    {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
    {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
      "poolDynamicGUI": "Managers/PoolManager/DynamicGUI",
      "poolParticle": "Managers/PoolManager/Particle"}}],
     "children": [
      {"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
        "_textDynamicComponents": ["@T_TxtTakeDamage", "@T_TxtCritical", "@T_TxtVampirism",
                                   "@T_TxtHealth", "@T_TxtProtection", "@T_TxtExperience"]}}]},
      {"name": "Particle", "components": [{"type": "PoolParticle", "fields": {
        "_particleTemplates": ["@T_FxRevivel"]}}]}]}]},
  {"name": "Joystick", "components": [{"type": "engine::FloatingJoystick"}]},
  {"name": "Ground", "layer": 12, "position": [0, -0.5, 0], "components": [
    {"type": "engine::BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"name": "Camp", "template": "T_HealingCamp", "position": [20, 0, 0]},
  {"name": "Hero", "template": "T_Hero", "position": [4, 0, 2], "rotation": [0, 90, 0]}]})";

// What the hero's records hold before the world starts.
struct HeroSetup {
  bool openWorld = true;  // the tutorial is done: the hero waits hidden for his spawn
  bool spawned = true;    // the open world's spawn comes right after the first frame
  float protection = 0.0f;
  float vampirism = 0.0f;
  float regeneration = 0.0f;
};

struct ShownText {
  TypeText kind;
  std::string text;
  glm::vec3 position;
};

class HeroHealthWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.03f;
  static inline const glm::vec3 kStart{4.0f, 0.0f, 2.0f};
  static inline const glm::vec3 kCamp{20.0f, 0.0f, 0.0f};

  HeroHealthWorldTest() {
    run_.emplace("island-hero-health-");
    SaveDataManagar::UseDataPath(run_->root() / "save");
    ResetRunState();
    for (const char* folder : {"templates", "config", "animators", "sprites", "materials"}) {
      run_->copyAuthored(folder, [](const std::string&) { return true; });
    }
    run_->write("content/worlds/W.json", kWorld);
  }
  // The world goes first: it saves its records on the way out.
  void TearDown() override {
    run_.reset();
    ResetRunState();
  }

  // Starts the world; in the open world the spawn shows the hero at once.
  void start(const HeroSetup& setup = {}) {
    if (setup.openWorld) {
      LevelManager::Data progress;
      progress.isTutorial = true;
      SaveDataManagar::Save(LevelManager::_keySaveData, progress);
    }
    saveAmount("bodyArmor_protection", TypeOutfit::bodyArmor, TypeImprove::protection,
               setup.protection);
    saveAmount("helmet_vampirism", TypeOutfit::helmet, TypeImprove::vampirism, setup.vampirism);
    saveAmount("helmet_regeneration", TypeOutfit::helmet, TypeImprove::regeneration,
               setup.regeneration);
    ASSERT_TRUE(run_->start(kFrame));
    hero = world().findFirst<PlayerMain>(true);
    ASSERT_NE(hero, nullptr);
    health = hero->GetComponentFromItem<PlayerHealth>();
    visual = hero->GetComponentFromItem<PlayerVisual>();
    gui = hero->GetComponentFromItem<PlayerGUI>();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(gui, nullptr);
    frames(1);
    if (setup.openWorld && setup.spawned) spawn();
  }

  void spawn() {
    EventManager::OnSpawnPlayer.raise();
    frames(1);
  }

  engine::World& world() { return run_->world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_->runtime().frame(kFrame);
  }
  void seconds(float time) { frames(static_cast<int>(time / kFrame + 0.5f)); }

  glm::vec3 position() const { return hero->transform().position(); }
  bool modelShown() const { return hero->entity().child(0)->activeSelf(); }
  // Puts the hero somewhere else, as walking there would; the physics sees it at its next step.
  void placeHero(const glm::vec3& at) {
    hero->transform().setPosition(at);
    frames(2);
  }

  // Every floating text out of the pool now, oldest first.
  std::vector<ShownText> shownTexts() {
    std::vector<ShownText> shown;
    for (TextDynamicMain* text : world().findAll<TextDynamicMain>()) {
      std::string label;
      if (const auto* mesh = findText(text->entity())) label = mesh->text();
      shown.push_back({text->typeofText(), label, text->transform().position()});
    }
    return shown;
  }

  int activeRevivelEffects() {
    int count = 0;
    for (Particle* effect : world().findAll<Particle>())
      count += effect->entity().activeInHierarchy();
    return count;
  }

  engine::FloatingJoystick& joystick() { return *world().findFirst<engine::FloatingJoystick>(); }

  PlayerMain* hero = nullptr;
  PlayerHealth* health = nullptr;
  PlayerVisual* visual = nullptr;
  PlayerGUI* gui = nullptr;

 private:
  static void saveAmount(const char* key, TypeOutfit outfit, TypeImprove improve, float amount) {
    SaveDataManagar::Save(key, Outfit::Data(outfit, TypeWeapon::Nothing, improve, 1, amount, 0.0f));
  }
  static const engine::Text* findText(const engine::Entity& entity) {
    if (const auto* here = entity.getComponent<engine::Text>()) return here;
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
      if (const auto* below = findText(*entity.child(i))) return below;
    }
    return nullptr;
  }

  unit_test_support::QuietLog quiet_;
  std::optional<unit_test_support::ContentRun> run_;
};

}  // namespace hero_health_support
