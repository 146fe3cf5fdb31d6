/*
 * Runs the real app over a temporary content folder and checks how the level manager counts
 * locations, keeps its saved record and changes worlds. The fixture writes the world files, starts
 * the app and listens to the level and save events, so tests can compare what was raised, saved
 * and reported. Records a test wants to find at start have to be written before the app starts.
 * Starting again keeps the data folder, which makes the second start a later run over the same
 * saves. The last tests cover the start scene's choice of world.
 */
#include "game/level/level_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "../../engine/support/log_capture.hpp"
#include "app/game_app.hpp"
#include "engine/services/analytics.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/bootstrap.hpp"
#include "game/run_state.hpp"
#include "game/world/location_main.hpp"

namespace {

namespace fs = std::filesystem;

// A content folder with one small world "W": the level manager and two locations.
class LevelManagerTest : public ::testing::Test {
 protected:
  // The random suffix keeps test processes running side by side out of each other's files. Run
  // state and event slots outlive a single test, so the state is reset and the fixture subscribed
  // here, and both are undone in TearDown.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("island-level-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "content/worlds");
    ResetRunState();
    EventManager::OnChangeLevel.subscribe(this, &LevelManagerTest::onChangeLevel);
    SaveDataManagar::OnSaved.subscribe(this, &LevelManagerTest::onSaved);
  }
  void TearDown() override {
    // The app goes first, while the listeners and the folder it works with still exist.
    app_.reset();
    EventManager::OnChangeLevel.unsubscribe(this, &LevelManagerTest::onChangeLevel);
    SaveDataManagar::OnSaved.unsubscribe(this, &LevelManagerTest::onSaved);
    ResetRunState();
    fs::remove_all(root_);
  }

  // Writes world W with the clear flag set as asked, and an empty Island so that a move to the
  // open world has something to load. Each stream is a temporary, closed at the end of its
  // statement, so the files are complete before the app reads them.
  void writeWorld(bool clearData) {
    std::ofstream(root_ / "content/worlds/W.json") << R"({"name": "W", "entities": [
      {"name": "Managers", "components": [{"type": "LevelManager", "fields": {
        "_openWorldScene": "Island", "_tutorialWorldScene": "Tutorial", "_testScene": "Test",
        "_isClearData": )" << (clearData ? "true" : "false")
                                                   << R"(, "_locationMains": ["Loc/A", "Loc/B"]}}]},
      {"name": "Loc", "children": [
        {"name": "A", "components": [{"type": "LocationMain", "fields": {"locationName": "A"}}]},
        {"name": "B", "components": [{"type": "LocationMain", "fields": {"locationName": "B"}}]}]}
    ]})";
    std::ofstream(root_ / "content/worlds/Island.json") << R"({"name": "Island", "entities": []})";
  }

  // Can be called more than once in a test: the old app is destroyed before the new one opens the
  // same data folder. The analytics, level event and save lists carry over between runs unless the
  // test clears them. The manager pointer belongs to the current world and is fetched anew each
  // time.
  void startWorld(bool clearData = false) {
    writeWorld(clearData);
    app_.reset();
    island::AppSettings settings;
    settings.contentDir = root_ / "content";
    settings.dataDir = root_ / "data";
    settings.startWorld = "W";
    settings.analytics = &analytics_;
    app_ = std::make_unique<island::GameApp>(settings);
    ASSERT_TRUE(app_->loadContent());
    app_->start();
    app_->frame(1.0f / 60.0f);
    ASSERT_NE(app_->world(), nullptr);
    manager_ = app_->world()->findFirst<LevelManager>(true);
    ASSERT_NE(manager_, nullptr);
  }

  // The path must name an entity of the running world, and the result is valid only as long as
  // that world.
  LocationMain* location(const char* path) {
    return app_->world()->findEntity(path)->getComponent<LocationMain>();
  }
  // Counts one key only, as every saved record lands in the same list.
  int savesOf(const std::string& key) const {
    int n = 0;
    for (const auto& k : saves_) n += k == key ? 1 : 0;
    return n;
  }

  void onChangeLevel(int value) { levelEvents_.push_back(value); }
  void onSaved(const std::string& key, const engine::Json&) { saves_.push_back(key); }

  fs::path root_;
  engine::MemoryAnalytics analytics_;
  std::unique_ptr<island::GameApp> app_;
  LevelManager* manager_ = nullptr;
  std::vector<int> levelEvents_;
  std::vector<std::string> saves_;
};

TEST_F(LevelManagerTest, TakingALocationCountsItOnceAndRaisesOnlyAboveTheSavedMaximum) {
  startWorld();
  // Drops the saves made while starting, so the counts below belong to TakeLocation alone.
  saves_.clear();
  manager_->TakeLocation(location("Loc/A"));
  EXPECT_EQ(manager_->currentLevelNumber(), 1);
  EXPECT_EQ(manager_->data().levelNumber, 1);
  EXPECT_EQ(levelEvents_, std::vector<int>{1});
  ASSERT_EQ(analytics_.reports("level_start").size(), 1u);
  const auto report = engine::Json::parse(analytics_.reports("level_start")[0].json);
  EXPECT_EQ(report["levelNumber"], 1);
  EXPECT_EQ(report["levelType"], "normal");
  EXPECT_EQ(report["gameMode"], "classic");
  EXPECT_EQ(savesOf("LevelManager"), 1);

  // The same location again changes nothing: no count, no event, no save.
  manager_->TakeLocation(location("Loc/A"));
  EXPECT_EQ(manager_->currentLevelNumber(), 1);
  EXPECT_EQ(levelEvents_.size(), 1u);
  EXPECT_EQ(savesOf("LevelManager"), 1);
  EXPECT_TRUE(manager_->CheckLocation("A"));
  EXPECT_FALSE(manager_->CheckLocation("B"));

  manager_->TakeLocation(location("Loc/B"));
  EXPECT_EQ(levelEvents_, (std::vector<int>{1, 2}));

  // A new run of the world climbs back to the saved number silently, but still saves.
  startWorld();
  levelEvents_.clear();
  saves_.clear();
  manager_->TakeLocation(location("Loc/A"));
  manager_->TakeLocation(location("Loc/B"));
  // The run's own count starts over and climbs 0, 1, 2, while the saved number is already 2.
  // Neither step exceeds it, so no event is raised.
  EXPECT_EQ(manager_->currentLevelNumber(), 2);
  EXPECT_TRUE(levelEvents_.empty());
  // The two reports are those of the first run, since the analytics list was not cleared; the
  // second run added none.
  EXPECT_EQ(analytics_.reports("level_start").size(), 2u);
  EXPECT_EQ(savesOf("LevelManager"), 2);
}

TEST_F(LevelManagerTest, ClearDataStartsFromAFreshRecordAndDropsTheLocationKeys) {
  fs::create_directories(root_ / "data/SaveData");
  std::ofstream(root_ / "data/SaveData/LevelManager.json")
      << R"({"sceneName":"Island","isTutorial":true,"levelNumber":4})";
  // The location records are stored under their locationName, so these two files belong to the
  // locations of world W.
  std::ofstream(root_ / "data/SaveData/A.json") << "{}";
  std::ofstream(root_ / "data/SaveData/B.json") << "{}";
  startWorld(/*clearData=*/true);
  EXPECT_TRUE(LevelManager::isClearData);
  EXPECT_FALSE(fs::exists(root_ / "data/SaveData/A.json"));
  EXPECT_FALSE(fs::exists(root_ / "data/SaveData/B.json"));
  const auto saved = SaveDataManagar::Load<LevelManager::Data>("LevelManager");
  // The old record said Island, a finished tutorial and level 4; the fresh one starts at the world
  // named in _tutorialWorldScene.
  EXPECT_EQ(saved.sceneName, "Tutorial");
  EXPECT_FALSE(saved.isTutorial);
  EXPECT_EQ(saved.levelNumber, 0);
  ASSERT_EQ(analytics_.events("level").size(), 1u);
  EXPECT_EQ(analytics_.events("level")[0].params,
            (engine::AnalyticsParams{{"Tutorial", engine::AnalyticsValue{"01_start"}}}));
}

TEST_F(LevelManagerTest, ANegativeSavedLevelNumberIsRaisedToZero) {
  fs::create_directories(root_ / "data/SaveData");
  std::ofstream(root_ / "data/SaveData/LevelManager.json")
      << R"({"sceneName":"Island","isTutorial":true,"levelNumber":-4})";
  startWorld();
  EXPECT_EQ(manager_->data().levelNumber, 0);
  EXPECT_EQ(manager_->data().sceneName, "Island");
  // Saved and loaded again, so that the record on disk is checked as well as the value in memory.
  manager_->SaveData();
  EXPECT_EQ(SaveDataManagar::Load<LevelManager::Data>("LevelManager").levelNumber, 0);
}

TEST_F(LevelManagerTest, TheTutorialsEndMovesToTheOpenWorldWhateverTheFlagSays) {
  startWorld();
  EventManager::OnChangeTutorial.raise(false);
  // The move is only pending at this point, while the record already names the new world; the next
  // frame makes the switch.
  EXPECT_EQ(app_->runtime().pendingWorld(), std::optional<std::string>("Island"));
  const auto saved = SaveDataManagar::Load<LevelManager::Data>("LevelManager");
  EXPECT_EQ(saved.sceneName, "Island");
  EXPECT_FALSE(saved.isTutorial);
  app_->frame(1.0f / 60.0f);
  EXPECT_EQ(app_->world()->name(), "Island");
  // The old manager unsubscribed when its world went: the slot is clean again.
  EXPECT_TRUE(EventManager::OnChangeTutorial.empty());
}

TEST_F(LevelManagerTest, OnlyPausingAndLosingFocusSave) {
  startWorld();
  struct Case {
    const char* what;
    void (engine::Runtime::*call)(bool);
    bool value;
    int saves;
  };
  // The two calls have opposite senses: pausing passes true and losing focus passes false, and
  // just these two save.
  const Case cases[] = {{"resume", &engine::Runtime::appPause, false, 0},
                        {"pause", &engine::Runtime::appPause, true, 1},
                        {"focus gained", &engine::Runtime::appFocus, true, 0},
                        {"focus lost", &engine::Runtime::appFocus, false, 1}};
  for (const Case& c : cases) {
    saves_.clear();
    (app_->runtime().*c.call)(c.value);
    EXPECT_EQ(savesOf("LevelManager"), c.saves) << c.what;
  }
}

// A record naming a world the start scene does not know is mended in the record too, so that only
// the first start meets the name and warns.
TEST_F(LevelManagerTest, AnUnknownSavedWorldIsReplacedInTheRecordAndWarnedAboutOnce) {
  writeWorld(false);
  // No start world is set below, so the app begins in this Start world, whose Bootstrap picks the
  // world to go on to. Its tutorial world is W, which makes W the fallback for the unknown name.
  std::ofstream(root_ / "content/worlds/Start.json") << R"({"name": "Start", "entities": [
    {"name": "Boot", "components": [{"type": "Bootstrap", "fields": {
      "_openWorldScene": "Island", "_tutorialWorldScene": "W", "_testScene": ""}}]}]})";
  fs::create_directories(root_ / "data/SaveData");
  std::ofstream(root_ / "data/SaveData/LevelManager.json")
      << R"({"sceneName":"../../x","isTutorial":true,"levelNumber":2})";
  // The expected number of warnings for each start: one while the record still holds the unknown
  // name, none once it has been replaced.
  for (const int warnings : {1, 0}) {
    // A new capture for each start, so the second count cannot include the first start's warning.
    engine::test_support::LogCapture log;
    app_.reset();
    island::AppSettings settings;
    settings.contentDir = root_ / "content";
    settings.dataDir = root_ / "data";
    settings.analytics = &analytics_;
    app_ = std::make_unique<island::GameApp>(settings);
    ASSERT_TRUE(app_->loadContent());
    app_->start();
    app_->frame(1.0f / 60.0f);
    // The first frame runs Start and ends with the change to W; the second lets W's level manager
    // run and mend the record.
    app_->frame(1.0f / 60.0f);
    ASSERT_NE(app_->world(), nullptr);
    EXPECT_EQ(app_->world()->name(), "W");
    const std::string text = log.text();
    int seen = 0;
    for (auto at = text.find("'../../x', which is not one of ours"); at != std::string::npos;
         at = text.find("'../../x', which is not one of ours", at + 1)) {
      ++seen;
    }
    EXPECT_EQ(seen, warnings) << text;
  }
  const auto saved = SaveDataManagar::Load<LevelManager::Data>("LevelManager");
  EXPECT_EQ(saved.sceneName, "W");
  // Only the world name is replaced; the tutorial flag and the level number keep their saved
  // values.
  EXPECT_TRUE(saved.isTutorial);
  EXPECT_EQ(saved.levelNumber, 2);
}

TEST(BootstrapTest, OnlyItsOwnWorldNamesAreLoaded) {
  struct Case {
    std::string saved;
    std::string loaded;
  };
  // A name is loaded only if it equals one of the three configured below; anything else, the empty
  // name of a first start included, falls back to the tutorial world.
  const Case cases[] = {{"", "Tutorial"},     {"../../x", "Tutorial"},  {"Elsewhere", "Tutorial"},
                        {"Island", "Island"}, {"Tutorial", "Tutorial"}, {"Test", "Test"}};
  Bootstrap bootstrap;
  engine::ReadContext context;
  context.reportUnknownMembers = true;
  // The fields are filled through the JSON reader, as content would fill them, so no world or app
  // is needed.
  engine::fromJson(engine::Json{{"_openWorldScene", "Island"},
                                {"_tutorialWorldScene", "Tutorial"},
                                {"_testScene", "Test"}},
                   bootstrap, context);
  for (const Case& c : cases) EXPECT_EQ(bootstrap.WorldToLoad(c.saved), c.loaded) << c.saved;
}

}  // namespace
