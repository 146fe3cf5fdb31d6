/*
 * Gives location tests a small world made from JSON and a text record of what happens in it. SetUp
 * prepares the folders and shared content, author() writes the two locations and the world, and
 * start() runs it all, so a test calls them in that order. Calling start() again relaunches over
 * the same saves and refreshes the pointers to the level manager and A. Tests then raise events or
 * advance frames and compare the lines from journal.take().
 */
#pragma once
// A world "W" with the level manager, the inventory and location "A": a build site with one wood
// box, its detector, its opening relay, three objects to spawn, a camera point, two rare
// crystals, two portals (switched off) and two barriers. Its next location is a template, "B",
// with a coin box, shown by a flight or not as the test asks. The camera is left out: a test
// raises its arrival itself. A journal keeps the hub events of an opening, and the saves of the
// locations' records, in the order they came.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/run_state.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_main.hpp"

namespace location_test_support {

// The static events hold this object's address, so each subscription has its matching
// unsubscription in the destructor, and copying is deleted because a copy would never be
// subscribed. A new handler needs a line in both places.
class Journal {
 public:
  Journal() {
    EventManager::OnChangeLevel.subscribe(this, &Journal::OnChangeLevel);
    EventManager::OnLocationEngening.subscribe(this, &Journal::OnLocationEngening);
    EventManager::OnBox.subscribe(this, &Journal::OnBox);
    EventManager::OnEndAnimationInLocation.subscribe(this, &Journal::OnEndAnimationInLocation);
    EventManager::OnSpawnPlayer.subscribe(this, &Journal::OnSpawnPlayer);
    EventManager::OnQuestLocation.subscribe(this, &Journal::OnQuestLocation);
    EventManager::OnQuest.subscribe(this, &Journal::OnQuest);
    SaveDataManagar::OnSaved.subscribe(this, &Journal::OnSaved);
  }
  ~Journal() {
    EventManager::OnChangeLevel.unsubscribe(this, &Journal::OnChangeLevel);
    EventManager::OnLocationEngening.unsubscribe(this, &Journal::OnLocationEngening);
    EventManager::OnBox.unsubscribe(this, &Journal::OnBox);
    EventManager::OnEndAnimationInLocation.unsubscribe(this, &Journal::OnEndAnimationInLocation);
    EventManager::OnSpawnPlayer.unsubscribe(this, &Journal::OnSpawnPlayer);
    EventManager::OnQuestLocation.unsubscribe(this, &Journal::OnQuestLocation);
    EventManager::OnQuest.unsubscribe(this, &Journal::OnQuest);
    SaveDataManagar::OnSaved.unsubscribe(this, &Journal::OnSaved);
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Returns the lines and leaves the list empty, so each call covers only what came since the
  // previous one.
  std::vector<std::string> take() { return std::exchange(lines_, {}); }

 private:
  // The casts cut fractions toward zero, so 12.9 and 12.0 both read "12". The authored points are
  // whole numbers: B's site camera at (30, 13, -9) gives "(30,13,-9)".
  static std::string point(glm::vec3 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)) +
           ")";
  }
  void OnChangeLevel(int level) { lines_.push_back("OnChangeLevel " + std::to_string(level)); }
  // A true isReturn is written as "there" and a false one as "back", whatever the name suggests;
  // OnBox does the same.
  void OnLocationEngening(glm::vec3 p, bool isReturn) {
    lines_.push_back("OnLocationEngening " + point(p) + (isReturn ? " there" : " back"));
  }
  void OnBox(glm::vec3 p, glm::vec3 control, bool isReturn) {
    lines_.push_back("OnBox " + point(p) + " " + point(control) + (isReturn ? " there" : " back"));
  }
  void OnEndAnimationInLocation() { lines_.push_back("OnEndAnimationInLocation"); }
  void OnSpawnPlayer() { lines_.push_back("OnSpawnPlayer"); }
  void OnQuestLocation() { lines_.push_back("OnQuestLocation"); }
  // The quotes keep an empty name visible, as in "OnQuest location ''".
  void OnQuest(TypeQuest type, const std::string& name) {
    lines_.push_back("OnQuest " + std::string(ToName(type)) + " '" + name + "'");
  }
  // Other records, such as "needResource_A", are saved under their own keys and are left out so
  // that they do not mix with the opening's lines.
  void OnSaved(const std::string& key, const engine::Json& record) {
    if (key == "A" || key == "B") lines_.push_back("saved " + key + " " + record.dump());
  }

  std::vector<std::string> lines_;
};

// Leaves author() and start() to the test, because the content depends on the case and some tests
// write a save first.
class LocationWorldTest : public ::testing::Test {
 protected:
  // Two of these frames add up to the 0.1 interval in the location configs. A payment has to pass
  // the interval, so at this step the first one goes out on the third frame.
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    SaveDataManagar::UseDataPath(run_.root() / "data");
    ResetRunState();
    namespace fs = std::filesystem;
    // The recursive copy below creates its target folder but not a missing parent, so "content"
    // must exist first.
    fs::create_directories(run_.root() / "content");
    for (const char* folder : {"sprites", "materials"}) {
      fs::copy(run_.authored() / folder, run_.root() / "content" / folder,
               fs::copy_options::recursive);
    }
    for (const char* folder : {"templates", "config"}) {
      // Copies only the authored files whose names pass this filter. "T_BoxWood" and "T_BoxCoin"
      // get in by the prefix "T_Box", "Res_Wood" by "Res_" and "RC_Blue" by "RC_". A world that
      // refers to something else needs its name admitted here.
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Deb") || name.starts_with("T_Box") ||
               name == "T_UIResourceRow.json" || name.starts_with("Deb_") ||
               name.starts_with("Mat_Deb") || name.starts_with("Res_") || name.starts_with("RC_") ||
               name == "UIRow_Default.json";
      });
    }
    writeContent();
  }
  void TearDown() override { ResetRunState(); }

  // `shownByFlight`: the next location has a camera point of its own for its site.
  // `barrierTargets`: A's list of barriers; `aFields`: more authored fields of A.
  void author(bool shownByFlight, const std::string& barrierTargets = "",
              const std::string& aFields = "") {
    // The optional text begins with a comma because it follows the "_cameraPos" field; without a
    // flight nothing is added and the JSON stays valid.
    run_.write("content/templates/T_NextB.json", std::string(R"({"name": "T_NextB",
      "components": [{"type": "LocationMain", "fields": {
        "_scriptOnObjects": ["T_NextB", "T_NextB/Site"], "_locationName": "B",
        "locationConfigSO": "Loc_B", "_cameraPos": "T_NextB/Cam")") +
                                                     (shownByFlight ? R"(,
        "cameraNexPos": "T_NextB/SiteCam", "controlPoint": "T_NextB/Control")"
                                                                    : "") +
                                                     R"(}}],
      "children": [
        {"name": "Site", "components": [{"type": "NeedResourceComponent::NeedResource",
          "fields": {"_needResourceComponent": "T_NextB", "_boxMains": ["T_NextB/Site/Box"]}}],
         "children": [{"name": "Box", "template": "T_BoxCoin", "position": [30, 0, 0]}]},
        {"name": "Cam", "position": [40, 13, 0]},
        {"name": "SiteCam", "position": [30, 13, -9]},
        {"name": "Control", "position": [15, 20, -5]}]})");
    // barrierTargets goes between the brackets of "_targetLocations", so it holds bare list
    // entries and may be empty. aFields follows the closing bracket and must start with its own
    // comma, as in `, "_isOpen": true`. The visitor starts at (50, 0, 50), well away from A's
    // detector, so nothing is paid until a test moves it.
    run_.write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
          "_openWorldScene": "W", "_tutorialWorldScene": "W", "_locationMains": ["A", "@T_NextB"]}}]},
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin", "Res_Wood"]}}]}]},
      {"name": "A", "components": [{"type": "LocationMain", "fields": {
        "_scriptOnObjects": ["A", "A/Site", "A/Detect", "A/Opening"], "_locationName": "A",
        "locationConfigSO": "Loc_A", "_cameraPos": "A/Cam",
        "_nextLocationMainTemplate": "@T_NextB", "_parentSpawnObjects": ["A/Spawn"],
        "_rareCrystalComponents": ["A/Crystal0", "A/Crystal1"],
        "_portalComponents": ["A/Portal0", "A/Portal1"],
        "_targetLocations": [)" + barrierTargets +
                                            "]" + aFields + R"(}}],
       "children": [
        {"name": "Site", "components": [{"type": "NeedResourceComponent::NeedResource",
          "fields": {"_needResourceComponent": "A", "_boxMains": ["A/Site/Box"]}}],
         "children": [{"name": "Box", "template": "T_BoxWood", "position": [0, 0, 2]}]},
        {"name": "Detect", "components": [{"type": "LocationDetect", "fields": {
          "_locationComponent": "A"}}, {"type": "engine::BoxCollider", "fields": {"size": [4, 2, 4]}}]},
        {"name": "Opening", "components": [{"type": "LocationAnimationEvent", "fields": {
          "_locationComponent": "A"}}]},
        {"name": "Spawn", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]},
        {"name": "Cam", "position": [0, 13, 11]},
        {"name": "Crystal0", "components": [{"type": "RareCrystalMain", "fields": {
          "_scriptOnObjects": ["A/Crystal0"], "rareCrystalConfigSO": "RC_Blue"}}],
         "children": [{"name": "Model"}]},
        {"name": "Crystal1", "components": [{"type": "RareCrystalMain", "fields": {
          "_scriptOnObjects": ["A/Crystal1"], "rareCrystalConfigSO": "RC_Red"}}],
         "children": [{"name": "Model"}]},
        {"name": "Portal0", "active": false, "components": [{"type": "PortalMain"}]},
        {"name": "Portal1", "active": false, "components": [{"type": "PortalMain"}]},
        {"name": "Barrier0"}, {"name": "Barrier1"}]},
      {"name": "Visitor", "position": [50, 0, 50], "components": [{"type": "PlayerDetect"},
        {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}]}]})");
  }

  // The first run loads the content; later ones are relaunches over the same data folder.
  ::testing::AssertionResult start() {
    if (loaded_) {
      run_.restart(kFrame);
    } else {
      auto started = run_.start(kFrame);
      if (!started) return started;
      // Set only after a successful start, so a failed first run is not taken for a relaunch.
      loaded_ = true;
    }
    // Looked up again on each run, since a relaunch rebuilds the world. Pointers a test took
    // before the call must be fetched anew as well.
    levels = world().findFirst<LevelManager>(true);
    a = world().findEntity("A")->getComponent<LocationMain>();
    return ::testing::AssertionSuccess();
  }

  engine::World& world() { return run_.world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  // Adding a half rounds to the nearest frame, so 0.5 s gives 10 frames even if the float division
  // lands just below 10.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  void frame(float dt) { run_.runtime().frame(dt); }
  // The path must name an existing entity, as the result is dereferenced unchecked; an inactive
  // one such as "A/Portal0" can still be asked about.
  bool active(const char* path) { return world().findEntity(path)->activeInHierarchy(); }
  LocationAnimationEvent* relayOf(LocationMain* location) {
    return location->GetComponentFromItem<LocationAnimationEvent>();
  }
  // Writes below the data path set in SetUp, with the record's key as the file name. Call it
  // before start(), so that the run finds the record.
  void writeSave(const std::string& key, const std::string& text) {
    run_.write("data/SaveData/" + key + ".json", text);
  }
  // Looks the copy up each time, because it does not exist until A's opening has ended; until then
  // the result is null.
  LocationMain* b() {
    engine::Entity* copy = world().findEntity("T_NextB");
    return copy != nullptr ? copy->getComponent<LocationMain>() : nullptr;
  }

  // Declared before run_, so it is destroyed after it and can still receive events raised while
  // the run shuts down. start() does not empty it: lines from startup stay until take().
  Journal journal;
  LevelManager* levels = nullptr;
  LocationMain* a = nullptr;

 private:
  void writeContent() {
    // The ids match the "locationConfigSO" fields in author(), and the resources match the boxes:
    // wood for A, coins for B.
    run_.write("content/config/Loc_A.json", R"({"type": "LocationConfigSO", "id": "Loc_A",
      "fields": {"needInResources": [{"resourceConfigSO": "Res_Wood", "amount": 3}],
                 "intervalTakeResource": 0.1}})");
    run_.write("content/config/Loc_B.json", R"({"type": "LocationConfigSO", "id": "Loc_B",
      "fields": {"needInResources": [{"resourceConfigSO": "Res_Coin", "amount": 4}],
                 "intervalTakeResource": 0.1}})");
  }

  // Declared ahead of run_, so it is in place before the run is built and remains until the run is
  // gone.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-location-"};
  bool loaded_ = false;
};

}  // namespace location_test_support
