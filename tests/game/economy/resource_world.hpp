/*
 * Builds a throwaway content folder, starts a runtime over it and gives each test a world to put
 * trees and rocks into. SetUp copies the authored files, writes renamed templates and records
 * beside them, starts the run, and then subscribes a recorder to the static hub events. A test
 * places a template copy, advances time in fixed frames, and reads the result from the object's
 * parts, the inventory count, the live debris and icons, or the recorder. Content has to be
 * complete before the run starts, and the subscriptions have to be undone before the fixture goes,
 * because the events outlive it.
 */
#pragma once
// A world "W" with the inventory and the pools, into which the authored tree and rock templates
// are copied as the game copies them. Test copies of those templates point at records with round
// numbers (100 health, 4 stages, 2 s cool-down) so thresholds can be read off directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/resource_animation_event.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/economy/resource_detect.hpp"
#include "game/economy/resource_health.hpp"
#include "game/economy/resource_main.hpp"
#include "game/economy/resource_visual.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/resource_dynamic_gui.hpp"
#include "game/register_types.hpp"
#include "game/run_state.hpp"

namespace resource_test_support {

namespace fs = std::filesystem;

// What the object announces on the hub.
struct HubRecorder {
  // Joins the kind and the name with a colon, so a test can compare one string per announcement,
  // in the order they came.
  void onQuest(TypeQuest type, const std::string& name) {
    quests.push_back(std::string(ToName(type)) + ":" + name);
  }
  void onQuestResource(const std::string& name) { questResources.push_back(name); }
  // Keeps the bare pointer without owning it; it tells which object died and how often, and
  // duplicates are kept.
  void onDeath(GameResourceComponent::Main* main) { deaths.push_back(main); }

  std::vector<std::string> quests;
  std::vector<std::string> questResources;
  std::vector<GameResourceComponent::Main*> deaths;
};

// One placed object and its parts.
struct Placed {
  ResourceMain* main = nullptr;
  ResourceHealth* health = nullptr;
  ResourceDetect* detect = nullptr;
  engine::Entity* root = nullptr;

  // Relies on the template's hierarchy: the stages are the children of the first child of the
  // root's first child. A template with another nesting needs another path here.
  engine::Entity& stage(int index) const {
    return *root->child(0)->child(0)->child(static_cast<std::size_t>(index));
  }
  // Reads each stage's own flag, so a stage counts as shown even while a parent above it is
  // switched off. The four entries follow the child order.
  std::vector<bool> stagesShown() const {
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(stage(i).activeSelf());
    return shown;
  }
};

class ResourceWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // The save path and the run state are static, so both are set for this test before a world
    // exists that could read them.
    SaveDataManagar::UseDataPath(run_.root() / "save");
    ResetRunState();
    copyAuthored();
    writeTestContent();
    // An ASSERT here ends SetUp and skips the test body, so a test can rely on a running world and
    // a non-null inventory.
    ASSERT_TRUE(run_.start(kFrame));
    inventory_ = world().findFirst<GameResourceManager>(true);
    ASSERT_NE(inventory_, nullptr);
    EventManager::OnQuest.subscribe(&hub, &HubRecorder::onQuest);
    EventManager::OnQuestResource.subscribe(&hub, &HubRecorder::onQuestResource);
    EventManager::OnDeathResourceT.subscribe(&hub, &HubRecorder::onDeath);
  }

  void TearDown() override {
    // The hub is a member of the fixture and dies with it; a subscription left behind would point
    // at a destroyed recorder when the next test raises the event.
    EventManager::OnQuest.unsubscribe(&hub, &HubRecorder::onQuest);
    EventManager::OnQuestResource.unsubscribe(&hub, &HubRecorder::onQuestResource);
    EventManager::OnDeathResourceT.unsubscribe(&hub, &HubRecorder::onDeath);
  }

  engine::World& world() { return run_.world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  // Rounds to the nearest whole frame: 2 s gives 40 frames, and 0.12 s gives 2.4 + 0.5, cut to 2.
  // The added half also absorbs float error in the division.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A copy of the template, placed and through its first frame.
  Placed place(const char* templateName, glm::vec3 position = glm::vec3(0.0f)) {
    const engine::Entity* source = run_.library().templateRoot(templateName);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    // The check below then returns a Placed with null pointers, which the caller has to test for.
    EXPECT_NE(source, nullptr) << templateName;
    if (source == nullptr) return {};
    engine::Entity& copy = world().instantiate(*source, nullptr, true);
    // The position is set before the first frame, so whatever the parts do in that frame happens
    // at the final place.
    copy.transform().setPosition(position);
    frames(1);
    // The detection part sits on the root's second child, beside the first child that holds the
    // stages; the other two parts sit on the root itself.
    return {copy.getComponent<ResourceMain>(), copy.getComponent<ResourceHealth>(),
            copy.child(1)->getComponent<ResourceDetect>(), &copy};
  }

  // Takes the resource name from the record's data, such as "wood", not the record id
  // "Res_TestWood".
  int inventory(const char* name) const { return inventory_->resourceCount(name); }
  std::size_t liveDebris() { return world().findAll<DebrisMain>().size(); }
  std::size_t liveIcons() { return world().findAll<ResourceDynamicGUIMain>().size(); }

  HubRecorder hub;

 private:
  void write(const fs::path& relative, const std::string& text) { run_.write(relative, text); }

  // A file that can't be opened gives an empty string and no error, so a wrong template name shows
  // up later, when the content is used.
  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text isn't replaced again. Turning "T_Tree" at 0 into "T_TestTree" continues at 10. The
    // searched text must not be empty, as it would match at every position.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  }

  // The authored trees and rocks with what they use: records, debris, icons, pictures.
  void copyAuthored() {
    const fs::path content = run_.authored();
    const fs::path copy = run_.root() / "content";
    // Also creates the content folder itself, which the directory copies below need as an existing
    // parent.
    fs::create_directories(copy / "animators");
    for (const char* folder : {"sprites", "materials"}) {
      fs::copy(content / folder, copy / folder, fs::copy_options::recursive);
    }
    fs::copy_file(content / "animators" / "AC_Emerging.json",
                  copy / "animators" / "AC_Emerging.json");
    for (const char* folder : {"templates", "config"}) {
      // The filter goes by file name prefix and serves both folders. A template or record that a
      // test newly depends on is missing from the run until its prefix is listed here.
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Deb") || name.starts_with("T_Icon") ||
               name.starts_with("T_Tree") || name.starts_with("T_Rock") ||
               name.starts_with("Deb_") || name.starts_with("Mat_Deb") ||
               name.starts_with("Icon_") || name.starts_with("Res_");
      });
    }
    const fs::path templates = content / "templates";
    // The inner call renames the template and the outer one swaps its record. Every occurrence is
    // replaced, so a path inside the file that begins with the template's name follows the rename.
    write("content/templates/T_TestTree.json",
          replaced(replaced(read(templates / "T_Tree.json"), "T_Tree", "T_TestTree"), "Res_Wood",
                   "Res_TestWood"));
    write("content/templates/T_TestRock.json",
          replaced(replaced(read(templates / "T_RockGold.json"), "T_RockGold", "T_TestRock"),
                   "Res_Gold", "Res_TestGold"));
  }

  void writeTestContent() {
    // The cool-down of 2 s is 40 frames of kFrame. The id has to equal the name that the renamed
    // tree template now refers to.
    write("content/config/Res_TestWood.json", R"({"type": "ResourceConfigSO", "id": "Res_TestWood",
      "fields": {"maxHealth": 100, "data": {"typeofObject": 0, "typeofWeapon": 1,
        "resourceName": "wood", "icon": "Spr_Wood"}, "typeDebris": 2, "cooldownAppearance": 2,
        "durationShake": 0.25, "strenghtShake": 6}})");
    write("content/config/Res_TestGold.json", R"({"type": "ResourceConfigSO", "id": "Res_TestGold",
      "fields": {"maxHealth": 100, "data": {"typeofObject": 0, "typeofWeapon": 2,
        "resourceName": "gold", "icon": "Spr_Gold"}, "typeDebris": 3, "cooldownAppearance": 2,
        "durationShake": 0.2, "strenghtShake": 4}})");
    // Object references are written as paths from a root entity, and templates carry a leading
    // "@". Renaming or moving a pool entity therefore means changing the PoolManager fields too.
    // The resource pool lists just the two test templates.
    write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_TestWood", "Res_TestGold"]}}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "poolGameResource": "Managers/PoolManager/Pools/GameResource",
          "poolDynamicGUI": "Managers/PoolManager/Pools/DynamicGUI"}}],
         "children": [{"name": "Pools", "children": [
           {"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
             "_resourceDynamicGUIComponent": "@T_IconResource",
             "_debrisComponents": ["@T_DebCoin", "@T_DebCrystal", "@T_DebWood", "@T_DebGold",
                                   "@T_DebMetal"]}}]},
           {"name": "GameResource", "components": [{"type": "PoolGameResource", "fields": {
             "_gameResourceComponents": ["@T_TestRock", "@T_TestTree"]}}]}]}]}]}]})");
  }

  // Declared before the run, so it is built first and destroyed last and is in place during the
  // run's start and shutdown.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-resources-"};
  // Points into the running world and isn't owned; SetUp fills it once the world exists.
  GameResourceManager* inventory_ = nullptr;
};

}  // namespace resource_test_support
