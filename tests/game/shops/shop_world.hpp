/*
 * Gives shop tests a fixture, a minimal shop family and an event log that run on real content
 * loading and real frames. A test calls author to write the world as JSON, then start, which loads
 * it and plays one frame; the accessors work only after that, because the runtime does not exist
 * earlier. The test shop's main loads its saved record before the base creation runs, and its
 * detection, panel and visual parts reach it through an authored _testShop reference. A second
 * start builds a new runtime over the same data folder, which is how tests see what a relaunch
 * restores.
 */
#pragma once
// A world "W" with the level manager, the inventory and the time manager, a walkable ground with
// its navigation surface, a canvas holding the Sawmill's panel, and a hero reduced to his main and
// his detection volume, standing far away until a test puts him somewhere. Tests author the shops
// they need: the shipped Sawyer (template T_ShopSawyer, with its tradesman) or a shop of the test
// kind below, which keeps the family's record and nothing else. A journal keeps the hub events of
// the shops in the order they came.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/core/save_owner.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_main.hpp"
#include "game/run_state.hpp"
#include "game/shops/resource_accumulate_shop.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/shops/shop_component_detection.hpp"
#include "game/shops/shop_component_object_gui.hpp"
#include "game/shops/shop_component_visual.hpp"
#include "game/shops/shop_gui_parent.hpp"
#include "game/world/tradesman_main.hpp"

namespace shop_test_support {

// An empty subclass gives the record a type name of its own, the one that SetUp registers and the
// written Shop_Test.json names.
class TestShopConfigSO : public ShopConfigSO {};

// The smallest shop kind: the family's record under "Shop_Test_" + index, the common cycle.
class TestShopMain : public ShopComponent::Main {
 public:
  // The record kept under the shop's key. Its defaults describe a fresh shop, and a test that
  // writes a save by hand has to use the names listed in fields().
  struct Data {
    TypeState typeofState = TypeState::Nothing;
    bool isTradesman = false;
    bool isCameraMoveToShop = false;
    bool isActive = false;

    static constexpr auto fields() {
      return std::tuple{engine::field("typeofState", &Data::typeofState),
                        engine::field("isTradesman", &Data::isTradesman),
                        engine::field("isCameraMoveToShop", &Data::isCameraMoveToShop),
                        engine::field("isActive", &Data::isActive)};
    }
  };

  // The base handles every state, but only idle is recorded. A relaunch therefore resumes in idle
  // once that was reached, and otherwise in whatever state the record was loaded with, which is
  // Nothing for a fresh one.
  void OnState(TypeState typeState) override {
    ShopComponent::Main::OnState(typeState);
    if (typeState != TypeState::idle) return;
    data_.typeofState = TypeState::idle;
    SaveDataManagar::Save(key_, data_);
  }
  // The record and the base's flag change together, and the recorded state is entered again before
  // the base handles the arrival. Nothing is written here directly: isTradesman reaches the file
  // with the next save of data_.
  void TradesmanInPlace() override {
    data_.isTradesman = true;
    isTradesman_ = true;
    ChangeState(data_.typeofState);
    ShopComponent::Main::TradesmanInPlace();
  }
  // The base works on its own copies of these two flags, so they are pulled back into the record
  // before it is written. The state and the tradesman flag need no copy here, as data_ is updated
  // where they change.
  void SaveData() override {
    data_.isActive = isActive_;
    data_.isCameraMoveToShop = isCameraMoveToShop_;
    SaveDataManagar::Save(key_, data_);
  }
  const std::string& key() const { return key_; }

  static constexpr auto fields() {
    return std::tuple_cat(ShopComponent::Main::fields(),
                          std::tuple{engine::field("config", &TestShopMain::config_)});
  }

 protected:
  // The key depends on the authored index, so it is built here and not in a constructor: index 2
  // gives Shop_Test_2. Two shops with the same index would share one record.
  void onCreate() override {
    key_ = "Shop_Test_" + std::to_string(index());
    data_ = LoadOrSeed<Data>(key_, LevelManager::isClearData, [] { return Data{}; });
    // The base's members are filled before its onCreate, so that it finds the configuration and
    // the loaded flags instead of defaults.
    shopConfigSO_ = config_;
    isTradesman_ = data_.isTradesman;
    isActive_ = data_.isActive;
    isCameraMoveToShop_ = data_.isCameraMoveToShop;
    ShopComponent::Main::onCreate();
    setSaveKeyName(key_);
  }
  // The subscription follows the enabled state, so the signal does not reach OnState while the
  // shop is disabled.
  void onEnable() override {
    ShopComponent::Main::onEnable();
    onState.subscribe(this, &TestShopMain::OnState);
  }
  void onDisable() override { onState.unsubscribe(this, &TestShopMain::OnState); }
  // The loaded state is entered at start because onEnable has subscribed by then, and OnState
  // hears this first change too.
  void onStart() override { ChangeState(data_.typeofState); }

 private:
  // Points to a record of the loaded content and is not owned; the authored "config" field sets
  // it.
  const TestShopConfigSO* config_ = nullptr;
  Data data_;
  std::string key_;
};

// The base works through _shopComponent, so the authored reference is resolved into it before the
// base's onCreate runs.
class TestShopDetect : public ShopComponent::Detection {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ShopComponent::Detection::fields(),
                          std::tuple{engine::field("_testShop", &TestShopDetect::testShop_)});
  }

 protected:
  void onCreate() override {
    _shopComponent = testShop_.get();
    ShopComponent::Detection::onCreate();
  }

 private:
  engine::Ref<TestShopMain> testShop_;
};

// Follows the same order as the detection part: the shop pointer first, then the base creation.
// The header and the shop type in the JSON are fields of the base.
class TestShopGUI : public ShopComponent::ObjectGUI {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ShopComponent::ObjectGUI::fields(),
                          std::tuple{engine::field("_testShop", &TestShopGUI::testShop_)});
  }

 protected:
  void onCreate() override {
    _shopComponent = testShop_.get();
    ShopComponent::ObjectGUI::onCreate();
  }

 private:
  engine::Ref<TestShopMain> testShop_;
};

// Only the shop pointer is filled here; the _builds list arrives through the base's fields.
class TestShopVisual : public ShopComponent::Visual {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ShopComponent::Visual::fields(),
                          std::tuple{engine::field("_testShop", &TestShopVisual::testShop_)});
  }

 protected:
  void onCreate() override { _shopComponent = testShop_.get(); }

 private:
  engine::Ref<TestShopMain> testShop_;
};

// A shop of the test kind at the origin: a wood box of 3 paid at 0.1 s a step, a panel zone in
// front (z from -3 to -1), the two models, a tradesman at (10, 0, 0) without guards, his post at
// (0, 0, -7), a camera point.
inline std::string TestShop(
    int index, bool withTradesman = true,
    const std::string& builds = R"(["Shop/Visual/SiteModel", "Shop/Visual/Building"])",
    const std::string& guards = "[]") {
  // Without a tradesman only the shop's own reference is dropped. The Tradesman entity stays in
  // the JSON and still points to the shop.
  const std::string tradesman = withTradesman ? R"(, "tradesmanComponent": "Shop/Tradesman")" : "";
  // Every path starts at a top-level entity named Shop, so two of these in one world would clash
  // by name; the index separates only their save keys. The value 5 for the shop type is repeated
  // in the shop, its GUI part, the tradesman and the Smithy panel that author writes, and has to
  // be changed in all of them together. `builds` and `guards` are pasted in as JSON arrays of
  // entity paths.
  return R"({"name": "Shop", "components": [{"type": "shop_test_support::TestShopMain", "fields": {
      "_scriptOnObjects": ["Shop", "Shop/Visual", "Shop/Detect", "Shop/GUI", "Shop/Site"],
      "config": "Shop_Test", "typeShop": 5, "index": )" +
         std::to_string(index) + R"(, "pointTradesman": "Shop/Post", "_cameraPos": "Shop/Cam")" +
         tradesman + R"(}}],
    "children": [
      {"name": "Visual", "components": [{"type": "shop_test_support::TestShopVisual", "fields": {
        "_testShop": "Shop", "_builds": )" +
         builds + R"(}}],
       "children": [{"name": "SiteModel"}, {"name": "Building", "active": false}]},
      {"name": "Detect", "position": [0, 1, -2], "components": [
        {"type": "shop_test_support::TestShopDetect", "fields": {"_testShop": "Shop"}},
        {"type": "engine::BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]},
      {"name": "GUI", "components": [{"type": "shop_test_support::TestShopGUI", "fields": {
        "_testShop": "Shop", "_typeShop": 5, "_headerStr": "Smithy"}}]},
      {"name": "Site", "components": [{"type": "NeedResourceComponent::NeedResource", "fields": {
        "_needResourceComponent": "Shop", "_boxMains": ["Shop/Site/Box"]}}],
       "children": [{"name": "Box", "template": "T_BoxWood", "position": [-2, 0, -2]}]},
      {"name": "Post", "position": [0, 0, -7]},
      {"name": "Cam", "position": [0, 13, -9]},
      {"name": "Tradesman", "position": [10, 0, 0], "components": [
        {"type": "TradesmanMain", "fields": {"_scriptOnObjects": ["Shop/Tradesman",
          "Shop/Tradesman/Detect"], "tradesmanConfigSO": "Trd_Default", "_typeShop": 5,
          "_shopComponent": "Shop", "_canvas": "Shop/Tradesman/Prompt", "_isActive": true,
          "_enemyMains": )" +
         guards + R"(}},
        {"type": "TradesmanMove", "fields": {"_tradesmanComponent": "Shop/Tradesman"}},
        {"type": "engine::NavMeshAgent"}],
       "children": [
        {"name": "Detect", "layer": 14, "components": [
          {"type": "TradesmanDetect", "fields": {"_tradesmanComponent": "Shop/Tradesman"}},
          {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 2}}]},
        {"name": "Prompt", "active": false}]}]})";
}

// The hub events of the shops, as lines.
class Journal {
 public:
  // The hub's signals are static and outlive a journal, so each subscription made here is undone
  // in the destructor. A further event needs a line in both.
  Journal() {
    EventManager::OnStartBuilding.subscribe(this, &Journal::OnStartBuilding);
    EventManager::OnEndBuilding.subscribe(this, &Journal::OnEndBuilding);
    EventManager::OnTutorAccumulate.subscribe(this, &Journal::OnTutorAccumulate);
    EventManager::OnQuestTradesman.subscribe(this, &Journal::OnQuestTradesman);
    EventManager::OnQuest.subscribe(this, &Journal::OnQuest);
  }
  ~Journal() {
    EventManager::OnStartBuilding.unsubscribe(this, &Journal::OnStartBuilding);
    EventManager::OnEndBuilding.unsubscribe(this, &Journal::OnEndBuilding);
    EventManager::OnTutorAccumulate.unsubscribe(this, &Journal::OnTutorAccumulate);
    EventManager::OnQuestTradesman.unsubscribe(this, &Journal::OnQuestTradesman);
    EventManager::OnQuest.unsubscribe(this, &Journal::OnQuest);
  }
  // The hub knows a journal by its address, so a copy would hear nothing and yet would unsubscribe
  // on destruction.
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Empties the list as it returns it, so the next call gives only the events that came in
  // between.
  std::vector<std::string> take() { return std::exchange(lines_, {}); }

 private:
  // The casts cut toward zero and do not round: (0.9, 0, -6.8) is written as (0,0,-6). Expected
  // lines must allow for that when a position is not whole.
  static std::string point(glm::vec3 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)) +
           ")";
  }
  // A line holds the event, the point, the flag and the shop type. A start of building at (0, 0,
  // -7) with the flag set begins "OnStartBuilding (0,0,-7) there ", and with the flag clear it
  // reads "back".
  void note(const char* name, glm::vec3 p, bool isActive, TypeShop typeShop) {
    lines_.push_back(std::string(name) + " " + point(p) + (isActive ? " there " : " back ") +
                     std::string(ToName(typeShop)));
  }
  void OnStartBuilding(glm::vec3 p, bool a, TypeShop k) { note("OnStartBuilding", p, a, k); }
  void OnEndBuilding(glm::vec3 p, bool a, TypeShop k) { note("OnEndBuilding", p, a, k); }
  void OnTutorAccumulate(glm::vec3 p, bool a, TypeShop k) { note("OnTutorAccumulate", p, a, k); }
  void OnQuestTradesman() { lines_.push_back("OnQuestTradesman"); }
  // The quotes keep an empty text visible, as ''.
  void OnQuest(TypeQuest type, const std::string& text) {
    lines_.push_back("OnQuest " + std::string(ToName(type)) + " '" + text + "'");
  }

  std::vector<std::string> lines_;
};

class ShopWorldTest : public ::testing::Test {
 protected:
  // One frame is half of the test shop's 0.1 s paying interval, so a step of payment spans two
  // frames.
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // Saves are pointed at the test's own folder first, so neither the reset nor the shops work on
    // data from elsewhere.
    SaveDataManagar::UseDataPath(run_.root() / "data");
    // Static game state outlives a fixture, so it is reset both before and after each test.
    ResetRunState();
    namespace fs = std::filesystem;
    // The copy below creates its target folder but not a missing parent, so content has to exist
    // already.
    fs::create_directories(run_.root() / "content");
    for (const char* folder : {"sprites", "materials", "animators"}) {
      fs::copy(run_.authored() / folder, run_.root() / "content" / folder,
               fs::copy_options::recursive);
    }
    for (const char* folder : {"templates", "config"}) {
      // One filter serves both folders, templates and records alike. A test that places something
      // beyond this list has to add its name here or write the file itself.
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Deb") || name.starts_with("T_Box") ||
               name == "T_UIResourceRow.json" || name == "T_ShopSawyer.json" ||
               name == "T_ShopMiner.json" || name == "T_UIShopAccTree.json" ||
               name == "T_UIShopAccCrystal.json" || name == "T_UIAccInfo.json" ||
               name.starts_with("Deb_") || name.starts_with("Mat_") || name.starts_with("Res_") ||
               name == "Shop_AccTree.json" || name == "Shop_AccCrystal.json" ||
               name == "Trd_Default.json" || name == "UIRow_Default.json";
      });
    }
    // SetUp only writes files and registers types. Nothing is loaded before start, so a test can
    // still replace this record with another interval or amount.
    run_.write("content/config/Shop_Test.json", R"({"type": "shop_test_support::TestShopConfigSO",
      "id": "Shop_Test", "fields": {"needInResources": [{"resourceConfigSO": "Res_Wood",
      "amount": 3}], "intervalTakeResource": 0.1}})");
    run_.types().record<TestShopConfigSO>();
    run_.types().component<TestShopMain>();
    run_.types().component<TestShopDetect>();
    run_.types().component<TestShopGUI>();
    run_.types().component<TestShopVisual>();
  }
  void TearDown() override { ResetRunState(); }

  // `shops`: the world's shop entities, as JSON objects separated by commas; `ground`: more
  // navigation sources.
  void author(const std::string& shops, const std::string& ground = "") {
    // `ground` is pasted between two entities, so unless it is empty it must end with a comma.
    // `shops` closes the list, so it must hold at least one entity and no trailing comma. The
    // ground is 1 thick and centred at y -0.5, which puts its top at 0; it reaches 30 from the
    // origin, so the hero at (40, 0, 40) starts beyond its edge.
    run_.write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
          "_openWorldScene": "W", "_tutorialWorldScene": "W"}}]},
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "TimeManager", "components": [{"type": "TimeManager"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin", "Res_Wood", "Res_Crystal"]}}]}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "engine::BoxCollider", "fields": {"size": [60, 1, 60]}},
        {"type": "engine::NavMeshSource", "fields": {"size": [60, 1, 60]}}]},)" +
                                            ground + R"(
      {"name": "Navigation", "components": [{"type": "engine::NavMeshSurface"}]},
      {"name": "Canvas", "components": [{"type": "engine::Canvas"}, {"type": "engine::RectTransform"}],
       "children": [{"name": "Sawmill", "template": "T_UIShopAccTree"},
         {"name": "Mine", "template": "T_UIShopAccCrystal"},
         {"name": "Smithy", "components": [{"type": "engine::RectTransform"},
           {"type": "ShopGUIParent", "fields": {"typeShop": 5,
             "headerTxt": "Canvas/Smithy/Content/Header"}}],
          "children": [{"name": "Content", "active": false, "components": [
            {"type": "engine::RectTransform"}], "children": [{"name": "Header", "components": [
              {"type": "engine::RectTransform"}, {"type": "engine::Text"}]}]}]}]},
      {"name": "Hero", "position": [40, 0, 40], "components": [{"type": "PlayerMain",
        "fields": {"_scriptOnObjects": ["Hero"]}}],
       "children": [{"name": "Detect", "components": [{"type": "PlayerDetect",
         "fields": {"_playerComponent": "Hero"}},
         {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}]}]},
      )" + shops + "]}");
  }

  // The first run loads the content; later ones are relaunches over the same data folder.
  ::testing::AssertionResult start() {
    // A relaunch reuses the content loaded the first time, so files written by author or
    // writeContent after that have no effect. The static run state is not reset here either.
    if (loaded_) {
      run_.restart(kFrame);
      return ::testing::AssertionSuccess();
    }
    auto started = run_.start(kFrame);
    // Set only on success: a restart needs the world source that a failed load never made, so a
    // retry has to load again.
    if (started) loaded_ = true;
    return started;
  }

  engine::World& world() { return run_.world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  // The added half rounds to the nearest frame. 0.3 s should give 6 frames, and a quotient a hair
  // below 6 would otherwise be cut to 5.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  template <class T>
  T* find(const char* path) {
    // Gives null both for an unknown path and for an entity without the component, so tests can
    // assert on the result. active() below has no such check and needs a path that exists.
    engine::Entity* entity = world().findEntity(path);
    return entity != nullptr ? entity->getComponent<T>() : nullptr;
  }
  bool active(const char* path) { return world().findEntity(path)->activeInHierarchy(); }
  PlayerMain* hero() { return find<PlayerMain>("Hero"); }
  // Puts the hero somewhere at once; his triggers notice at the next physics step.
  void placeHero(glm::vec3 at) { world().findEntity("Hero")->transform().setPosition(at); }
  GameResourceManager* inventory() { return world().findFirst<GameResourceManager>(true); }
  float timeScale() { return run_.runtime().time().timeScale(); }
  // A file of the test's own content folder, replacing one copied from the repository.
  void writeContent(const std::string& relative, const std::string& text) {
    // The path starts at the run's root, so it has to include the leading content/ folder.
    run_.write(relative, text);
  }
  // Whether a file of the key was set aside as not read whole.
  bool setAside(const std::string& key) {
    // Looks only for the copy numbered 1, in the same folder that writeSave fills.
    return std::filesystem::exists(run_.root() / "data" / "SaveData" / (key + ".json.corrupt-1"));
  }
  // The text is written as it is, so a test can also plant a record that is cut short. It has to
  // be in place before the start that should load it.
  void writeSave(const std::string& key, const std::string& text) {
    run_.write("data/SaveData/" + key + ".json", text);
  }

  // Declared before run_, so it is destroyed after the runtime and can still take events raised
  // while the world goes down.
  Journal journal;

 private:
  // Stands before run_ so that the log stays quiet through the runtime's destruction as well.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-shop-"};
  bool loaded_ = false;
};

}  // namespace shop_test_support
