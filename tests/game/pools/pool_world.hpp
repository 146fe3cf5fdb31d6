/*
 * SetUp writes the content files, starts the runtime on them and then looks up the pool manager;
 * the order matters because the start reads what is on disk. Tests reach the pools through gui()
 * and pools_ and advance the game with frames() and seconds(). Debris, icon and most labels come
 * from authored templates, while the protection text, the crystal, the arrow and the two-second
 * effect are written here so that their timing and kinds stay fixed.
 */
#pragma once
// A world "W" built from the authored piece, label and effect content (copied from content/) plus
// a few test-only templates, loaded with a registry of exactly the types these pieces use, and
// run frame by frame through the real runtime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "game/economy/debris_detect.hpp"
#include "game/economy/debris_move.hpp"
#include "game/first_mono_installer.hpp"
#include "game/pools/fx_visual.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/register_types.hpp"

namespace pool_test_support {

namespace fs = std::filesystem;

// A fatal failure in SetUp keeps the test body from running, so tests may use the world and its
// pools without checking them again.
class PoolWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    copyAuthored();
    writeTestContent();
    ASSERT_TRUE(run_.start(kFrame));
    pools_ = world().findFirst<PoolManager>(true);
    ASSERT_NE(pools_, nullptr);
    // Null here means that the manager's path to its GUI pool in the world text did not resolve.
    ASSERT_NE(pools_->poolDynamicGUI(), nullptr);
  }

  engine::World& world() { return run_.world(); }
  engine::Time& time() { return run_.runtime().time(); }
  // Looked up on each call; the pointer was checked in SetUp.
  PoolDynamicGUI& gui() { return *pools_->poolDynamicGUI(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  // Rounds to the nearest whole frame: 0.15 s gives 9 and 1.05 s gives 63. Without the added half,
  // a quotient just under 9 would be cut to 8.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Gives the library's own record, found by its id, as the icon pool expects a sprite pointer.
  const engine::Sprite* sprite(const char* id) const {
    return run_.library().record<engine::Sprite>(id);
  }

  void write(const fs::path& relative, const std::string& text) { run_.write(relative, text); }

 private:
  // The authored files of the pieces, labels and effects, as they stand in the repository.
  void copyAuthored() {
    // Files are picked by the start of their name. An authored piece that comes to need a
    // template, configuration or material with another prefix needs that prefix added to the list.
    for (const char* folder : {"templates", "config"}) {
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Deb") || name.starts_with("T_Icon") ||
               name.starts_with("T_Txt") || name.starts_with("T_Fx") || name.starts_with("Deb_") ||
               name.starts_with("Mat_Deb") || name.starts_with("Icon_") || name.starts_with("Txt_");
      });
    }
  }

  // Adds the files that the world text below refers to by id. In the quick-fade text the times are
  // one divided by the speed: the fade lasts 1 / 10 = 0.1 s and the rise over a height of 1 takes
  // 1 / 0.1 = 10 s.
  void writeTestContent() {
    write("content/sprites/Spr_Wood.json",
          R"({"type": "engine::Sprite", "id": "Spr_Wood", "fields": {"letter": "W"}})");
    write(
        "content/config/RC_TestBlue.json",
        R"({"type": "RareCrystalConfigSO", "id": "RC_TestBlue", "fields": {"typeofRareCrystal": 0}})");
    // A protection text that fades out (0.1 s) long before its rise (10 s) could end; no punch.
    write("content/config/Txt_TestQuickFade.json", R"({"type": "TextDynamicGUIConfigSO",
      "id": "Txt_TestQuickFade", "fields": {"speedForward": 0.1, "animationCurveMove":
      {"keys": [{"time": 0, "value": 1}]}, "typeofText": 4, "increaseEndPosY": 1,
      "punchScale": 0, "durationPunchScale": 0, "speedInvizible": 10,
      "animationCurveInvizible": {"keys": [{"time": 0, "value": 1}]}}})");
    // References inside a template are paths that begin with its own root name, so renaming the
    // template means changing each of them. The UI child has to stay first, because the label
    // tests find the text and the canvas group there.
    write("content/templates/T_TestTxtQuickFade.json", R"({"name": "T_TestTxtQuickFade",
      "components": [{"type": "TextDynamicMain", "fields": {"_scriptOnObjects":
        ["T_TestTxtQuickFade", "T_TestTxtQuickFade/UI"], "textDynamicGUIConfigSO": "Txt_TestQuickFade"}},
        {"type": "TextDynamicMove", "fields": {"_dynamicComponent": "T_TestTxtQuickFade",
         "_textDynamicComponent": "T_TestTxtQuickFade"}}],
      "children": [{"name": "UI", "components": [{"type": "engine::RectTransform"},
        {"type": "engine::CanvasGroup"}, {"type": "engine::Text"},
        {"type": "TextDynamicGUI", "fields": {"_textDynamicComponent": "T_TestTxtQuickFade",
         "_textMesh": "T_TestTxtQuickFade/UI"}}]}]})");
    // The system neither loops nor plays when enabled, so it runs only once the effect is taken,
    // and its end after 2 s is what sends the piece back.
    write("content/templates/T_TestFxTwoSeconds.json", R"({"name": "T_TestFxTwoSeconds",
      "components": [{"type": "engine::ParticleSystem", "fields": {"duration": 2, "loop": false,
        "playOnEnable": false}}, {"type": "Particle", "fields": {"typeParticle": 0}}]})");
    // The only crystal template; the tests rely on red having none.
    write("content/templates/T_TestCrystalBlue.json", R"({"name": "T_TestCrystalBlue",
      "components": [{"type": "RareCrystalMain", "fields": {"_scriptOnObjects": ["T_TestCrystalBlue"],
        "rareCrystalConfigSO": "RC_TestBlue"}}]})");
    write(
        "content/config/PR_TestArrow.json",
        R"({"type": "ProjectileConfigSO", "id": "PR_TestArrow", "fields": {"typeProjectile": 0}})");
    // Likewise the only projectile, which leaves the knife without a template.
    write("content/templates/T_TestArrow.json", R"({"name": "T_TestArrow",
      "components": [{"type": "ProjectileMain", "fields": {"projectileConfigSO": "PR_TestArrow"}}]})");
    // Carries no game script, so the generic pool can find it only by its mesh renderer.
    write("content/templates/T_TestGeneric.json", R"({"name": "T_TestGeneric",
      "components": [{"type": "engine::MeshRenderer"}]})");
    // The camera stands at the origin, from which the effect tests count their distances. A
    // reference with "@" names a template, one without it an entity by its path from the root, so
    // moving a pool in this tree means changing the manager's fields as well. The quick-fade text
    // takes the protection place in the label list.
    write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Camera", "position": [0, 0, 0], "components": [{"type": "engine::Camera",
        "fields": {"isMain": true}}]},
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "_poolTemplates": ["@T_TestGeneric"],
          "poolGameResource": "Managers/PoolManager/Pools/GameResource",
          "poolDynamicGUI": "Managers/PoolManager/Pools/DynamicGUI",
          "poolPorjectile": "Managers/PoolManager/Pools/Projectile",
          "poolParticle": "Managers/PoolManager/Pools/Particle"}}],
         "children": [{"name": "Pools", "children": [
           {"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
             "_resourceDynamicGUIComponent": "@T_IconResource",
             "_debrisComponents": ["@T_DebCoin", "@T_DebCrystal", "@T_DebWood", "@T_DebGold",
                                   "@T_DebMetal"],
             "_textDynamicComponents": ["@T_TxtTakeDamage", "@T_TxtCritical", "@T_TxtVampirism",
                                        "@T_TxtHealth", "@T_TestTxtQuickFade", "@T_TxtExperience"]}}]},
           {"name": "GameResource", "components": [{"type": "PoolGameResource", "fields": {
             "_rareCrystalComponents": ["@T_TestCrystalBlue"]}}]},
           {"name": "Projectile", "components": [{"type": "PoolProjectile", "fields": {
             "_projectileTemplate": ["@T_TestArrow"]}}]},
           {"name": "Particle", "components": [{"type": "PoolParticle", "fields": {
             "_particleTemplates": ["@T_TestFxTwoSeconds", "@T_FxDisappearance",
                                    "@T_FxRareCrystal"]}}]}]}]}]}]})");
  }

  // Declared before run_, so it is made first and destroyed last and covers the whole life of the
  // run.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-pools-"};

 protected:
  // Owned by the world and set in SetUp, so it is valid only while that world is loaded.
  PoolManager* pools_ = nullptr;
};

}  // namespace pool_test_support
