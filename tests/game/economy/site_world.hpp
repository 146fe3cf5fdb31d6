/*
 * Runs a build site through launches and relaunches, so tests can check what it takes, what it
 * keeps and what it finds again. SetUp only prepares files, static state and the test component
 * type; the test itself calls start, which leaves room to write save files first. The first start
 * loads the content and later ones restart over the same data folder. After each launch the
 * fixture looks up its pointers again, because those from the previous world no longer apply.
 * Resources are handed out by record id and counted by resource name.
 */
#pragma once
// A world "W" with the inventory, the debris pool and one build site that needs 10 wood and 5
// coins: the authored wood box and a coin box without fill stacks, both standing 4 units from the
// hero's spot. The site's main is a test kind that takes its record and save name from content,
// as locations and shops do in their own ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/services/vibration.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/player/player_move.hpp"
#include "game/run_state.hpp"
#include "game/world/location_config_so.hpp"

namespace site_test_support {

// Supplies the two things the base class needs from its derived kind, the record of needs and the
// save name, and leaves all other behaviour to the base.
class TestSite : public NeedResourceComponent::Main {
 public:
  static constexpr auto fields() {
    // Joins the base's fields with the two of this class. Without the base's part, entries such as
    // "_scriptOnObjects" in the world file would have no field here to fill.
    return std::tuple_cat(NeedResourceComponent::Main::fields(),
                          std::tuple{engine::field("config", &TestSite::config_),
                                     engine::field("key", &TestSite::key_)});
  }

 protected:
  void onCreate() override {
    // Both setters run before the base's onCreate, so the record and the save name are already in
    // place when the base sets itself up.
    setNeedResourceConfigSO(config_);
    setSaveKeyName(key_);
    NeedResourceComponent::Main::onCreate();
  }

 private:
  // Refers to a content record, "Site_Test" in this world, and doesn't own it.
  const LocationConfigSO* config_ = nullptr;
  std::string key_;
};

class SiteWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    SaveDataManagar::UseDataPath(run_.root() / "data");
    ResetRunState();
    // The hero's position is static and the world has no hero entity, so tests move him by writing
    // this value. The origin is 4 units from either box.
    PlayerMove::Position = glm::vec3(0.0f);
    copyAuthored();
    writeTestContent();
    // The type has to be registered before the start, because the world file names it as a
    // component.
    run_.types().component<TestSite>();
  }
  void TearDown() override {
    // Static values survive the fixture; resetting them keeps one test's hero position and run
    // state out of the next.
    PlayerMove::Position = glm::vec3(0.0f);
    ResetRunState();
  }

  // The first run loads the content; later ones are relaunches over the same data folder.
  ::testing::AssertionResult start() {
    // A relaunch reports success without a check of its own; just the first start can fail.
    if (loaded_) {
      restart();
      return ::testing::AssertionSuccess();
    }
    auto started = run_.start(kFrame, services());
    // Stays false after a failed start, so another call tries a full start again instead of
    // restarting a run that never came up.
    loaded_ = static_cast<bool>(started);
    if (started) found();
    return started;
  }
  void restart() {
    // The services are built anew but point at the same vibration recorder, so a test keeps one
    // recorder across launches.
    run_.restart(kFrame, services());
    found();
  }
  // A first launch for the next case of a table.
  ::testing::AssertionResult startAfresh() {
    // The site's save and the saved amounts of the three resources in the inventory. Without this
    // a table case would begin with what the previous one left. A resource added to the world's
    // inventory needs its key here as well.
    for (const char* key : {"needResource_Test", "coin", "wood", "crystal"}) {
      SaveDataManagar::Clear(key);
    }
    return start();
  }

  engine::World& world() { return run_.world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  void give(const char* record, int amount) {
    // Expects a record id such as "Res_Wood", which must exist in the loaded content; held() takes
    // the name "wood" for the same resource.
    inventory->AddResource(run_.library().record<GameResourceConfigSO>(record)->data(), amount);
  }
  int held(const char* name) const { return inventory->resourceCount(name); }
  void writeSave(const std::string& key, const std::string& text) {
    // The "data" folder is the one SetUp passed as the data path. The key goes in without the
    // extension.
    run_.write("data/SaveData/" + key + ".json", text);
  }

  engine::RecordingVibration vibration;
  GameResourceManager* inventory = nullptr;
  TestSite* site = nullptr;
  NeedResourceComponent::NeedResource* needs = nullptr;
  BoxMain* woodBox = nullptr;
  BoxMain* coinBox = nullptr;

 private:
  engine::Services services() {
    engine::Services s;
    // The run receives a pointer to a member of this fixture. The recorder is declared before the
    // run and so is destroyed after it.
    s.vibration = &vibration;
    return s;
  }
  void found() {
    inventory = world().findFirst<GameResourceManager>(true);
    site = world().findFirst<TestSite>(true);
    needs = world().findFirst<NeedResourceComponent::NeedResource>(true);
    // Both boxes carry the same component type, so they are told apart by path. These paths have
    // to match the names in the world file.
    woodBox = world().findEntity("Site/Boxes/Wood")->getComponent<BoxMain>();
    coinBox = world().findEntity("Site/Boxes/Coin")->getComponent<BoxMain>();
  }

  void copyAuthored() {
    namespace fs = std::filesystem;
    // The recursive copies below create their own target folder but not its parent.
    fs::create_directories(run_.root() / "content");
    for (const char* folder : {"sprites", "materials"}) {
      fs::copy(run_.authored() / folder, run_.root() / "content" / folder,
               fs::copy_options::recursive);
    }
    for (const char* folder : {"templates", "config"}) {
      run_.copyAuthored(folder, [](const std::string& name) {
        // The "T_Box" prefix brings in the authored wood box; the row template and its record are
        // matched by full name because the box GUI uses them.
        return name.starts_with("T_Deb") || name.starts_with("T_Box") ||
               name == "T_UIResourceRow.json" || name.starts_with("Deb_") ||
               name.starts_with("Mat_Deb") || name.starts_with("Res_") ||
               name == "UIRow_Default.json";
      });
    }
  }

  void writeTestContent() {
    // The interval of 0.1 s spans two frames of kFrame, so steps of the transfer can be told apart
    // frame by frame.
    run_.write("content/config/Site_Test.json", R"({"type": "LocationConfigSO", "id": "Site_Test",
      "fields": {"needInResources": [{"resourceConfigSO": "Res_Wood", "amount": 10},
                                     {"resourceConfigSO": "Res_Coin", "amount": 5}],
                 "punchScale": 1, "intervalTakeResource": 0.1}})");
    // A coin box of the authored shape, without fill stacks.
    run_.write("content/templates/T_BareBox.json", R"({"name": "T_BareBox", "layer": 16,
      "components": [
        {"type": "BoxMain", "fields": {"_scriptOnObjects": ["T_BareBox", "T_BareBox/GUI"],
          "typeDebris": 0, "_model": "T_BareBox/Visible/Crate", "_isLocationBox": true}},
        {"type": "BoxDetect", "fields": {"_boxMain": "T_BareBox"}},
        {"type": "engine::BoxCollider", "fields": {"isTrigger": true, "center": [0, 0.6, 0],
          "size": [1.2, 1.2, 1.2]}},
        {"type": "BoxVisual"}],
      "children": [
        {"name": "Visible", "children": [{"name": "Crate"}]},
        {"name": "GUI", "components": [{"type": "BoxGUI", "fields": {"_boxMain": "T_BareBox",
          "_uiResourceTemplate": "@T_UIResourceRow"}}], "children": [{"name": "Row"}]}]})");
    // The box list follows the order of the needs in "Site_Test": wood, then coins. The boxes
    // stand at x = 4 and x = -4, so moving the hero towards one takes him away from the other. The
    // inventory also knows crystals, which the site doesn't ask for.
    run_.write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin", "Res_Wood", "Res_Crystal"]}}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "poolDynamicGUI": "Managers/PoolManager/DynamicGUI"}}],
         "children": [{"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
           "_debrisComponents": ["@T_DebCoin", "@T_DebCrystal", "@T_DebWood"]}}]}]}]},
      {"name": "Site", "components": [{"type": "site_test_support::TestSite", "fields": {
        "_scriptOnObjects": ["Site"], "config": "Site_Test", "key": "Test"}}],
       "children": [{"name": "Boxes", "components": [{"type": "NeedResourceComponent::NeedResource",
         "fields": {"_needResourceComponent": "Site",
                    "_boxMains": ["Site/Boxes/Wood", "Site/Boxes/Coin"]}}],
         "children": [{"name": "Wood", "template": "T_BoxWood", "position": [4, 0, 0]},
                      {"name": "Coin", "template": "T_BareBox", "position": [-4, 0, 0]}]}]}]})");
  }

  // Declared before the run so that it outlives it.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-site-"};
  bool loaded_ = false;
};

}  // namespace site_test_support
