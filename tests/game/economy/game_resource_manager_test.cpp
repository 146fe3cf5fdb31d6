/*
 * Runs the inventory through real start-ups on a throwaway content folder and checks what it
 * counts, announces and saves. A test may first put save files on disk; startWorld then writes the
 * world, loads the content and plays one frame, in which the counts are read and announced. After
 * that the test changes counts through the manager and compares the count in memory, the events
 * the fixture collected and the JSON on disk. The events and the save settings are static and
 * outlive a fixture, so SetUp points them at this test and TearDown unsubscribes.
 */
#include "game/economy/game_resource_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../../engine/support/log_capture.hpp"
#include "../support/unit_world.hpp"
#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/sprite.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/run_state.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_main.hpp"

namespace {

namespace fs = std::filesystem;

// How the world's inventory is authored for one start.
struct WorldSetup {
  // In test mode a tally without a save starts at amount; a tally with a save keeps the saved
  // count.
  bool isTest = false;
  // Has no effect unless isTest is set: with {false, 100, true} the counts start at 0.
  int amount = 0;
  // Drops the saves at start-up, so the counts start at 0, or at amount in test mode.
  bool clearData = false;
  // JSON of _tutorConfigSO: a record id in quotes, or null.
  std::string tutor = "null";
};

struct ResourceEvent {
  std::string name;
  // Compared by address, so two events are equal only when they carry the very same sprite record.
  const engine::Sprite* icon;
  int count;
  bool operator==(const ResourceEvent&) const = default;
};

struct CrystalEvent {
  TypeRareCrystal type;
  int count;
  bool operator==(const CrystalEvent&) const = default;
};

// A content folder with two resources (coin before wood), two crystal colours (blue, red), a
// tutorial price whose first need is 10 wood, and a world "W" holding the level manager and the
// inventory. Starts go through the real load, creation and first-frame order.
class GameResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix gives each test a folder of its own, so runs side by side do not share
    // saves.
    root_ =
        fs::temp_directory_path() / ("island-inventory-" + std::to_string(std::random_device{}()));
    writeRecords();
    // The registry must know each type that the JSON below names before startWorld builds a
    // library on it.
    types_.component<LevelManager>();
    types_.component<GameResourceManager>();
    types_.record<engine::Sprite>();
    types_.record<GameResourceConfigSO>();
    types_.record<RareCrystalConfigSO>();
    types_.record<LocationConfigSO>();
    SaveDataManagar::UseDataPath(root_ / "data");
    ResetRunState();
    EventManager::OnUpdateResourceGUI.subscribe(this, &GameResourceManagerTest::onResource);
    EventManager::OnUpdateRareCristalGUI.subscribe(this, &GameResourceManagerTest::onCrystal);
    EventManager::OnActiveBoxInTutorial.subscribe(this, &GameResourceManagerTest::onTutorialBox);
  }

  void TearDown() override {
    // The world goes first, while its handlers and its save folder still exist; the folder is
    // removed last.
    stopWorld();
    // The events are static and would otherwise keep a pointer to a destroyed fixture.
    EventManager::OnUpdateResourceGUI.unsubscribe(this, &GameResourceManagerTest::onResource);
    EventManager::OnUpdateRareCristalGUI.unsubscribe(this, &GameResourceManagerTest::onCrystal);
    EventManager::OnActiveBoxInTutorial.unsubscribe(this, &GameResourceManagerTest::onTutorialBox);
    ResetRunState();
    fs::remove_all(root_);
  }

  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded right after. An existing file is overwritten.
    std::ofstream(root_ / relative) << text;
  }

  void writeRecords() {
    write("content/sprites/Spr_Coin.json",
          R"({"type": "engine::Sprite", "id": "Spr_Coin", "fields": {"letter": "$"}})");
    write("content/sprites/Spr_Wood.json",
          R"({"type": "engine::Sprite", "id": "Spr_Wood", "fields": {"letter": "W"}})");
    write("content/config/Res_Coin.json", R"({"type": "GameResourceConfigSO", "id": "Res_Coin",
      "fields": {"data": {"typeofObject": 0, "typeofWeapon": 0, "resourceName": "coin",
                          "icon": "Spr_Coin"}, "typeDebris": 0}})");
    write("content/config/Res_Wood.json", R"({"type": "GameResourceConfigSO", "id": "Res_Wood",
      "fields": {"data": {"typeofObject": 0, "typeofWeapon": 1, "resourceName": "wood",
                          "icon": "Spr_Wood"}, "typeDebris": 2}})");
    write(
        "content/config/RC_Blue.json",
        R"({"type": "RareCrystalConfigSO", "id": "RC_Blue", "fields": {"typeofRareCrystal": 0}})");
    write("content/config/RC_Red.json",
          R"({"type": "RareCrystalConfigSO", "id": "RC_Red", "fields": {"typeofRareCrystal": 2}})");
    // Only the first need's amount counts, so the second one's must never trigger anything.
    write("content/config/Loc_Tutor.json", R"({"type": "LocationConfigSO", "id": "Loc_Tutor",
      "fields": {"needInResources": [{"resourceConfigSO": "Res_Wood", "amount": 10},
                                     {"resourceConfigSO": "Res_Coin", "amount": 4}],
                 "intervalTakeResource": 0.15}})");
    write("content/config/Loc_Free.json",
          R"({"type": "LocationConfigSO", "id": "Loc_Free", "fields": {"needInResources": []}})");
  }

  void writeWorld(const WorldSetup& setup) {
    // The lists name coin before wood and blue before red, and the tests expect the announcements
    // in that order. The tutor text is pasted in as it is, so it must be a complete JSON value,
    // quotes included.
    write("content/worlds/W.json", R"({"name": "W", "entities": [{"name": "Managers", "children": [
      {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
        "_tutorialWorldScene": "W", "_isClearData": )" +
                                       std::string(setup.clearData ? "true" : "false") + R"(}}]},
      {"name": "GameResourceManager", "components": [{"type": "GameResourceManager", "fields": {
        "resourceConfigSOs": ["Res_Coin", "Res_Wood"],
        "rareCrystalConfigSOs": ["RC_Blue", "RC_Red"],
        "_amount": )" + std::to_string(setup.amount) +
                                       R"(, "_isTest": )" + (setup.isTest ? "true" : "false") +
                                       R"(, "_tutorConfigSO": )" + setup.tutor + "}}]}]}]}");
  }

  // Loads the content and runs the world's first frame; the inventory has started on return.
  void startWorld(const WorldSetup& setup = {}) {
    // Makes repeated starts within one test possible: the old world is gone before its content is
    // replaced. The save folder is left alone, so a second start finds what the first one saved.
    stopWorld();
    writeWorld(setup);
    library_ = std::make_unique<engine::ContentLibrary>(types_);
    ASSERT_TRUE(library_->load(root_ / "content"));
    source_ = std::make_unique<island::ContentWorldSource>(*library_);
    runtime_ = std::make_unique<engine::Runtime>(*source_, engine::Services{});
    // This hook runs when the world's objects exist but its first frame has not been played, the
    // only moment a test can see the inventory before it starts.
    runtime_->onWorldStarted = [this](engine::World& world) {
      auto* created = world.findFirst<GameResourceManager>(true);
      if (onCreated_) onCreated_(*created);
    };
    runtime_->loadWorld("W");
    // The inventory reads its saves and announces its counts in this frame, not in loadWorld.
    runtime_->frame(1.0f / 60.0f);
    manager_ = runtime_->world()->findFirst<GameResourceManager>(true);
    ASSERT_NE(manager_, nullptr);
  }

  void stopWorld() {
    // Reverse order of creation: the runtime refers to the source and the source to the library.
    // The manager belongs to the world, so its pointer is cleared too.
    runtime_.reset();
    source_.reset();
    library_.reset();
    manager_ = nullptr;
  }

  void writeSave(const std::string& key, const std::string& json) {
    // Saves are read during start-up, so this has to be called before startWorld to have an
    // effect.
    write("data/SaveData/" + key + ".json", json);
  }

  // The amount in the key's save file, or nothing when there is no file.
  std::optional<int> savedAmount(const std::string& key) const {
    // Reads the disk instead of asking the manager, so a match shows that the count was really
    // written.
    std::ifstream in(root_ / "data/SaveData" / (key + ".json"));
    if (!in) return std::nullopt;
    return engine::Json::parse(in).at("amount").get<int>();
  }

  engine::Json savedFile(const std::string& key) const {
    // The file must exist. Meant for checks on the whole record, such as the order of its members.
    std::ifstream in(root_ / "data/SaveData" / (key + ".json"));
    return engine::Json::parse(in);
  }

  const engine::Sprite* sprite(const char* id) const {
    // The record lives in the current library, so the pointer is good only until the next
    // startWorld or stopWorld.
    return library_->record<engine::Sprite>(id);
  }
  const GameResourceConfigSO& config(const char* id) const {
    return *library_->record<GameResourceConfigSO>(id);
  }
  GameResource::Data resource(const std::string& name, const char* spriteId) const {
    // Name and icon are chosen separately, so a test can pair wood with the coin sprite and see
    // which icon an event carries.
    GameResource::Data data;
    data.resourceName = name;
    data.icon = sprite(spriteId);
    return data;
  }

  void clearEvents() {
    // Start-up and test preparation raise events too, so tests call this just before the step
    // whose events they count.
    resourceEvents_.clear();
    crystalEvents_.clear();
    tutorialBoxes_ = 0;
  }

  void onResource(const std::string& name, const engine::Sprite* icon, int count) {
    resourceEvents_.push_back({name, icon, count});
  }
  void onCrystal(TypeRareCrystal type, int count) { crystalEvents_.push_back({type, count}); }
  void onTutorialBox() { ++tutorialBoxes_; }

  unit_test_support::QuietLog quiet_;
  fs::path root_;
  engine::TypeRegistry types_;
  // Declared in order of dependence: members are destroyed from the last to the first, so the
  // runtime goes before the source and the source before the library.
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<island::ContentWorldSource> source_;
  std::unique_ptr<engine::Runtime> runtime_;
  // Optional; when set, it runs on each start, before the first frame.
  std::function<void(GameResourceManager&)> onCreated_;
  GameResourceManager* manager_ = nullptr;
  std::vector<ResourceEvent> resourceEvents_;
  std::vector<CrystalEvent> crystalEvents_;
  int tutorialBoxes_ = 0;
};

TEST_F(GameResourceManagerTest, FirstLaunchAnnouncesEveryCountAsZeroInOrderAndSavesEach) {
  startWorld();
  EXPECT_EQ(resourceEvents_, (std::vector<ResourceEvent>{{"coin", sprite("Spr_Coin"), 0},
                                                         {"wood", sprite("Spr_Wood"), 0}}));
  EXPECT_EQ(crystalEvents_,
            (std::vector<CrystalEvent>{{TypeRareCrystal::blue, 0}, {TypeRareCrystal::red, 0}}));
  // The name and icon are written, in that order before the amount; the icon as the sprite's id.
  const engine::Json wood = savedFile("wood");
  // Comparing the dumped text also checks the order of the members, which a comparison of values
  // would not.
  EXPECT_EQ(wood.dump(), R"({"resourceName":"wood","icon":"Spr_Wood","amount":0})");
  EXPECT_EQ(savedFile("red").dump(), R"({"typeofRareCrystal":2,"amount":0})");
  for (const char* key : {"coin", "blue"}) EXPECT_EQ(savedAmount(key), 0) << key;
  // No configured crystal is yellow, so start-up must not create a file for it.
  EXPECT_FALSE(savedAmount("yellow").has_value());
}

TEST_F(GameResourceManagerTest, StartingCountsComeFromSavesTestModeAndTheClearDataSwitch) {
  struct Case {
    const char* what;
    WorldSetup setup;
    std::map<std::string, std::string> saves;  // key -> file text
    std::map<std::string, int> expected;       // key -> count after start-up
  };
  const std::string woodSave = R"({"resourceName":"wood","icon":"Spr_Wood","amount":7})";
  const std::string blueSave = R"({"typeofRareCrystal":0,"amount":3})";
  // The setup values are isTest, amount and clearData in that order; those left out keep their
  // defaults.
  const Case cases[] = {
      {"test mode, no saves",
       {true, 100},
       {},
       {{"coin", 100}, {"wood", 100}, {"blue", 100}, {"red", 100}}},
      {"test mode, saves win",
       {true, 100},
       {{"wood", woodSave}, {"blue", blueSave}},
       {{"coin", 100}, {"wood", 7}, {"blue", 3}, {"red", 100}}},
      {"saves, no test mode",
       {},
       {{"wood", woodSave}, {"blue", blueSave}},
       {{"coin", 0}, {"wood", 7}, {"blue", 3}, {"red", 0}}},
      {"clear data drops saves",
       {false, 100, true},
       {{"wood", woodSave}, {"blue", blueSave}},
       {{"coin", 0}, {"wood", 0}, {"blue", 0}, {"red", 0}}},
      {"clear data in test mode",
       {true, 100, true},
       {{"wood", woodSave}, {"blue", blueSave}},
       {{"coin", 100}, {"wood", 100}, {"blue", 100}, {"red", 100}}},
      // Only the amount is read: a foreign name or icon in the file changes nothing.
      {"foreign name in the file",
       {},
       {{"wood", R"({"resourceName":"stone","icon":"Spr_Coin","amount":5})"}},
       {{"coin", 0}, {"wood", 5}, {"blue", 0}, {"red", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's start saved each tally, and those files would count as saves in this
    // one.
    fs::remove_all(root_ / "data");
    for (const auto& [key, text] : c.saves) writeSave(key, text);
    clearEvents();
    startWorld(c.setup);
    EXPECT_EQ(manager_->resourceCount("coin"), c.expected.at("coin"));
    EXPECT_EQ(manager_->resourceCount("wood"), c.expected.at("wood"));
    EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::blue), c.expected.at("blue"));
    EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::red), c.expected.at("red"));
    // Start-up writes each count back, so the file agrees with memory even when the save was
    // dropped or never existed.
    for (const auto& [key, count] : c.expected) EXPECT_EQ(savedAmount(key), count) << key;
    // One event for each configured resource, so wood is always the second.
    ASSERT_EQ(resourceEvents_.size(), 2u);
    EXPECT_EQ(resourceEvents_[1],
              (ResourceEvent{"wood", sprite("Spr_Wood"), c.expected.at("wood")}));
    // The name comes from the configuration, so a file that said stone says wood after start-up.
    EXPECT_EQ(savedFile("wood").at("resourceName"), "wood");
  }
}

TEST_F(GameResourceManagerTest, StartsOnTheFirstFrameNotOnCreation) {
  // Only the amount is given; the name and icon are not needed to restore a count.
  writeSave("wood", R"({"amount":7})");
  std::optional<int> countAtCreation;
  std::optional<int> savedCoinAtCreation;
  // A value the hook cannot produce, so the check for 0 fails if the hook never runs.
  std::size_t eventsAtCreation = 99;
  onCreated_ = [&](GameResourceManager& created) {
    countAtCreation = created.resourceCount("wood");
    savedCoinAtCreation = savedAmount("coin");
    eventsAtCreation = resourceEvents_.size() + crystalEvents_.size();
  };
  startWorld();
  // The save already holds 7 at this point, so 0 shows that it has not been read yet.
  EXPECT_EQ(countAtCreation, 0);
  EXPECT_FALSE(savedCoinAtCreation.has_value());
  EXPECT_EQ(eventsAtCreation, 0u);
  EXPECT_EQ(manager_->resourceCount("wood"), 7);
  EXPECT_EQ(savedAmount("coin"), 0);
}

TEST_F(GameResourceManagerTest, AffordabilityNeedsAPositivePriceAndEnoughInStock) {
  startWorld();
  // Both tallies now stand at 20, so one table of prices serves the resource and the crystal.
  manager_->AddResource(config("Res_Wood").data(), 20);
  manager_->AddRareCrystal(TypeRareCrystal::blue, 20);
  struct Case {
    const char* what;
    int amount;
    bool expected;
  };
  // A price must be above 0 and at most the stock: 20 of 20 can be paid, 21 cannot, and 0 is
  // refused although the stock would cover it.
  const Case stocked[] = {{"price 0", 0, false},
                          {"negative price", -1, false},
                          {"below stock", 19, true},
                          {"exactly the stock", 20, true},
                          {"above stock", 21, false}};
  for (const Case& c : stocked) {
    EXPECT_EQ(manager_->checkMoreResource("wood", c.amount), c.expected) << c.what;
    EXPECT_EQ(manager_->checkMoreRareCristal(TypeRareCrystal::blue, c.amount), c.expected)
        << c.what;
  }
  // Empty and missing tallies pay nothing, not even a price of 0.
  for (int amount : {0, 1}) {
    // The coin and red tallies exist but are empty, while stone and yellow have none; the answers
    // must not differ.
    EXPECT_FALSE(manager_->checkMoreResource("coin", amount));
    EXPECT_FALSE(manager_->checkMoreResource("stone", amount));
    EXPECT_FALSE(manager_->checkMoreRareCristal(TypeRareCrystal::red, amount));
    EXPECT_FALSE(manager_->checkMoreRareCristal(TypeRareCrystal::yellow, amount));
  }
  EXPECT_TRUE(manager_->checkResourceNotZero("wood"));
  EXPECT_FALSE(manager_->checkResourceNotZero("coin"));
  EXPECT_FALSE(manager_->checkResourceNotZero("stone"));
  EXPECT_TRUE(manager_->checkRareCristalNotZero(TypeRareCrystal::blue));
  EXPECT_FALSE(manager_->checkRareCristalNotZero(TypeRareCrystal::red));
  EXPECT_FALSE(manager_->checkRareCristalNotZero(TypeRareCrystal::yellow));
  EXPECT_EQ(manager_->resourceCount("stone"), 0);
  EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::yellow), 0);
}

TEST_F(GameResourceManagerTest, RemovalSubtractsOrEmptiesAndNeverGoesBelowZero) {
  startWorld();
  struct Case {
    int stock;
    int amount;
    bool all;
    int expected;
  };
  // Taking 30 from 20 stops at 0 instead of giving -10. With the all flag the amount is ignored,
  // so even 0 empties the tally.
  const Case cases[] = {{20, 5, false, 15}, {20, 20, false, 0}, {20, 30, false, 0},
                        {20, 5, true, 0},   {20, 0, true, 0},   {0, 5, false, 0}};
  // The event carries the name and icon of the record passed in, not of the tally.
  const GameResource::Data wood = resource("wood", "Spr_Coin");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stock << " - " << c.amount << (c.all ? " all" : ""));
    // Empties the tally whatever the last case left, so that adding the stock gives exactly
    // c.stock.
    manager_->RemoveResource(wood, 0, true);
    manager_->AddResource(wood, c.stock);
    manager_->RemoveRareCrystal(TypeRareCrystal::red, 0, true);
    manager_->AddRareCrystal(TypeRareCrystal::red, c.stock);
    // The preparation above raised events of its own; only those of the removal are to be
    // compared.
    clearEvents();

    manager_->RemoveResource(wood, c.amount, c.all);
    manager_->RemoveRareCrystal(TypeRareCrystal::red, c.amount, c.all);
    EXPECT_EQ(manager_->resourceCount("wood"), c.expected);
    EXPECT_EQ(savedAmount("wood"), c.expected);
    // One removal gives one event with the new count, even in the last case, where an empty tally
    // stays at 0.
    EXPECT_EQ(resourceEvents_,
              (std::vector<ResourceEvent>{{"wood", sprite("Spr_Coin"), c.expected}}));
    EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::red), c.expected);
    EXPECT_EQ(savedAmount("red"), c.expected);
    EXPECT_EQ(crystalEvents_, (std::vector<CrystalEvent>{{TypeRareCrystal::red, c.expected}}));
  }
}

TEST_F(GameResourceManagerTest, RemovingWhatWasNeverCountedDoesNothing) {
  startWorld();
  clearEvents();
  // Unlike an empty tally, which still announces and saves its 0, a missing one stays silent and
  // gets no file.
  manager_->RemoveResource(resource("stone", "Spr_Coin"), 3, false);
  manager_->RemoveResource(resource("stone", "Spr_Coin"), 0, true);
  manager_->RemoveRareCrystal(TypeRareCrystal::yellow, 3, true);
  EXPECT_TRUE(resourceEvents_.empty());
  EXPECT_TRUE(crystalEvents_.empty());
  EXPECT_FALSE(savedAmount("stone").has_value());
  EXPECT_FALSE(savedAmount("yellow").has_value());
  // Still no tally: a later addition starts from nothing.
  manager_->AddResource(resource("stone", "Spr_Coin"), 2);
  EXPECT_EQ(manager_->resourceCount("stone"), 2);
}

TEST_F(GameResourceManagerTest, AnUnconfiguredNameOrColourGetsATallyAndAFileOfItsOwn) {
  startWorld();
  clearEvents();
  manager_->AddResource(resource("stone", "Spr_Coin"), 4);
  // Adds to the tally the first call made: 4 and 3 give 7, and each addition is announced with the
  // running total.
  manager_->AddResource(resource("stone", "Spr_Coin"), 3);
  manager_->AddRareCrystal(TypeRareCrystal::yellow, 2);
  EXPECT_EQ(manager_->resourceCount("stone"), 7);
  EXPECT_EQ(savedFile("stone").dump(), R"({"resourceName":"stone","icon":"Spr_Coin","amount":7})");
  EXPECT_EQ(resourceEvents_, (std::vector<ResourceEvent>{{"stone", sprite("Spr_Coin"), 4},
                                                         {"stone", sprite("Spr_Coin"), 7}}));
  EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::yellow), 2);
  EXPECT_EQ(savedAmount("yellow"), 2);
  EXPECT_EQ(crystalEvents_, (std::vector<CrystalEvent>{{TypeRareCrystal::yellow, 2}}));
  // The configured tallies are untouched.
  EXPECT_EQ(manager_->resourceCount("coin"), 0);
}

TEST_F(GameResourceManagerTest, TheTutorialBoxOpensWhenAnyCountLandsExactlyOnTheFirstPrice) {
  startWorld({.tutor = R"("Loc_Tutor")"});
  struct Case {
    const char* what;
    std::string name;
    int stock;
    int added;
    int boxes;
  };
  // What counts is the new total of whichever resource was added to: 7 + 3 lands on 10 and opens
  // the box even for coin, while 7 + 5 passes over 10 and does not. The last case reaches 4, the
  // price's second amount, which is not looked at.
  const Case cases[] = {
      {"7 + 3 of the priced resource", "wood", 7, 3, 1},
      {"7 + 3 of another resource", "coin", 7, 3, 1},
      {"7 + 3 of an unconfigured resource", "stone", 7, 3, 1},
      {"jumping from 7 to 12", "wood", 7, 5, 0},
      {"adding nothing to 10 lands again", "wood", 10, 0, 1},
      {"leaving 10", "wood", 10, 1, 0},
      {"the second need's amount", "coin", 0, 4, 0},
  };
  for (const Case& c : cases) {
    const GameResource::Data data = resource(c.name, "Spr_Wood");
    manager_->RemoveResource(data, 0, true);
    manager_->AddResource(data, c.stock);
    // A stock of 10 lands on the price by itself, so that opening must be cleared before the
    // addition under test.
    clearEvents();
    manager_->AddResource(data, c.added);
    EXPECT_EQ(tutorialBoxes_, c.boxes) << c.what;
  }
  // Crystals and removals never open it.
  clearEvents();
  manager_->AddRareCrystal(TypeRareCrystal::blue, 10);
  manager_->AddResource(config("Res_Wood").data(), 5);
  // The last wood case left 11, and 5 more make 16, so this takes 6 and lands on 10 by removal.
  manager_->RemoveResource(config("Res_Wood").data(), manager_->resourceCount("wood") - 10, false);
  EXPECT_EQ(manager_->resourceCount("wood"), 10);
  EXPECT_EQ(tutorialBoxes_, 0);
}

TEST_F(GameResourceManagerTest, ASavedCountOnTheFirstPriceOpensTheTutorialBoxAtStartUp) {
  writeSave("coin", R"({"amount":10})");
  writeSave("blue", R"({"amount":10})");
  startWorld({.tutor = R"("Loc_Tutor")"});
  // The coin count of 10 opens it although the price asks for wood; the blue crystals' 10 adds
  // nothing.
  EXPECT_EQ(tutorialBoxes_, 1);
  // In test mode, without saves, every resource starts on the price.
  fs::remove_all(root_ / "data");
  clearEvents();
  startWorld({.isTest = true, .amount = 10, .tutor = R"("Loc_Tutor")"});
  // Coin and wood both start on 10, and each opens the box once.
  EXPECT_EQ(tutorialBoxes_, 2);
}

TEST_F(GameResourceManagerTest, WithoutATutorialPriceTheCheckIsSkipped) {
  // One case has no price record at all, the other a record whose list of needs is empty.
  for (const char* tutor : {"null", R"("Loc_Free")"}) {
    clearEvents();
    startWorld({.isTest = true, .amount = 10, .tutor = tutor});
    // Adding 0 lands on 10 once more, so the check is passed over after start-up as well as during
    // it.
    manager_->AddResource(config("Res_Wood").data(), 0);
    EXPECT_EQ(manager_->resourceCount("wood"), 10) << tutor;
    EXPECT_EQ(tutorialBoxes_, 0) << tutor;
  }
}

TEST_F(GameResourceManagerTest, TheDebugButtonAddsFiftyOfEveryConfiguredResourceInOrder) {
  writeSave("wood", R"({"amount":5})");
  startWorld();
  clearEvents();
  // Called by its registered name, as a button in content would do, so the name has to stay
  // registered with the type.
  ASSERT_TRUE(manager_->type().invoke(*manager_, "AddResourceBtn"));
  // Coin goes from 0 to 50 and wood from its saved 5 to 55.
  EXPECT_EQ(resourceEvents_, (std::vector<ResourceEvent>{{"coin", sprite("Spr_Coin"), 50},
                                                         {"wood", sprite("Spr_Wood"), 55}}));
  EXPECT_EQ(savedAmount("wood"), 55);
  EXPECT_TRUE(crystalEvents_.empty());
}

// A save file that is damaged or odd must never cost the player what it held: whatever the owner
// cannot take as it is goes aside beside it before anything replaces it. The wood tally's owner
// then starts from what was left, and its next save (one more wood) lands as usual.
TEST_F(GameResourceManagerTest, DamagedAndOddSaveFilesAreKeptAsideBeforeTheOwnerStartsAfresh) {
  // Matches the game's own text, member order included, because wood.json is compared as text
  // below.
  const auto wood = [](int amount) {
    return R"({"resourceName":"wood","icon":"Spr_Wood","amount":)" + std::to_string(amount) + "}";
  };
  // Stands in for contents both in the entries written and in those found afterwards, so folders
  // and files fit in one map.
  const std::string folder = "<folder>";  // an entry that is a folder, not a file
  using Entries = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    Entries before;  // the save folder's entries at start-up
    // When set, reading a save fails although the file is there; when empty, files are read
    // normally.
    std::optional<engine::ReadFault> readFault;
    int startsFrom;                       // the wood count after start-up
    Entries keptAside;                    // the ".corrupt-<n>" entries afterwards
    // Where the damaged file could be moved this is wood(1); where it could not, the file must
    // stay as it was and the new count is not written over it.
    std::optional<std::string> woodFile;  // wood.json after one more wood was added
    // Empty means that start-up must log nothing about the wood save.
    std::string logged;                   // part of a line the start-up logs about wood
  };
  // A new copy takes the number after the highest one present, so corrupt-1 is followed by
  // corrupt-2. Three copies are kept: with .corrupt, -1 and -2 already there, adding -3 drops the
  // one without a number, which counts as the oldest.
  const Case cases[] = {
      {"as the game wrote it", {{"wood.json", wood(20)}}, {}, 20, {}, wood(21), ""},
      {"missing member",
       {{"wood.json", R"({"amount_typo":20})"}},
       {},
       0,
       {{"wood.json.corrupt-1", R"({"amount_typo":20})"}},
       wood(1),
       R"("amount_typo" (unknown, dropped), "resourceName" (missing, default taken), )"
       R"("icon" (missing, default taken), "amount" (missing, default taken); set aside as )"
       "wood.json.corrupt-1"},
      {"no member at all",
       {{"wood.json", "{}"}},
       {},
       0,
       {{"wood.json.corrupt-1", "{}"}},
       wood(1),
       "did not keep every member"},
      {"mistyped member",
       {{"wood.json", R"({"resourceName":"wood","icon":"Spr_Wood","amount":"twenty"})"}},
       {},
       0,
       {{"wood.json.corrupt-1", R"({"resourceName":"wood","icon":"Spr_Wood","amount":"twenty"})"}},
       wood(1),
       R"("amount" (not read as it was); set aside as wood.json.corrupt-1)"},
      {"unreadable",
       {{"wood.json", wood(20)}},
       engine::ReadFault{},
       0,
       {{"wood.json.corrupt-1", wood(20)}},
       wood(1),
       "exists but cannot be read; set aside as wood.json.corrupt-1, starting afresh"},
      {"unreadable and cannot be moved",
       {{"wood.json", wood(20)}},
       engine::ReadFault{.cannotSetAside = true},
       0,
       {},
       wood(20),
       "exists but cannot be read and cannot be set aside"},
      {"a folder",
       {{"wood.json", folder}},
       {},
       0,
       {{"wood.json.corrupt-1", folder}},
       wood(1),
       "is not a file; set aside as wood.json.corrupt-1"},
      {"second damage",
       {{"wood.json.corrupt-1", "first damage"}, {"wood.json", R"({"amount":)"}},
       {},
       0,
       {{"wood.json.corrupt-1", "first damage"}, {"wood.json.corrupt-2", R"({"amount":)"}},
       wood(1),
       "is damaged; set aside as wood.json.corrupt-2"},
      {"fourth damage: the oldest copy goes",
       {{"wood.json.corrupt", "from an older build"},
        {"wood.json.corrupt-1", "a"},
        {"wood.json.corrupt-2", "b"},
        {"wood.json", "[]"}},
       {},
       0,
       {{"wood.json.corrupt-1", "a"}, {"wood.json.corrupt-2", "b"}, {"wood.json.corrupt-3", "[]"}},
       wood(1),
       "is damaged; set aside as wood.json.corrupt-3"},
      {"stale temporary files",
       {{"wood.json", wood(7)}, {"wood.json.tmp", R"({"resourceNa)"}, {"Quest.json.tmp", ""}},
       {},
       7,
       {},
       wood(8),
       ""},
      {"negative counts",
       {{"wood.json", wood(-5)}, {"blue.json", R"({"typeofRareCrystal":0,"amount":-3})"}},
       {},
       0,
       {},
       wood(1),
       ""},
  };
  const fs::path saves = root_ / "data/SaveData";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world of the last case is stopped before its save folder is taken away.
    stopWorld();
    fs::remove_all(root_ / "data");
    for (const auto& [name, text] : c.before) {
      // A folder entry is made by writing a file inside it, which later shows whether its contents
      // moved along.
      write("data/SaveData/" + (text == folder ? name + "/inside" : name),
            text == folder ? "x" : text);
    }
    // Made anew for each case and before the save folder opens, so it holds this case's messages,
    // including those from opening the folder.
    engine::test_support::LogCapture log;
    SaveDataManagar::UseDataPath(root_ / "data");  // the game starts: its save folder opens
    SaveDataManagar::UseReadFault(c.readFault);
    startWorld();
    EXPECT_EQ(manager_->resourceCount("wood"), c.startsFrom);
    // Blue starts at 0 in each case, also where its file says -3: a negative count is raised to 0.
    EXPECT_EQ(manager_->rareCristalCount(TypeRareCrystal::blue), 0);
    // Forces a save after the damage was dealt with, the moment when a file not set aside could be
    // overwritten.
    manager_->AddResource(config("Res_Wood").data(), 1);
    // The fault is a static setting and would otherwise reach into whatever reads saves next.
    SaveDataManagar::UseReadFault(std::nullopt);

    Entries aside;
    for (const auto& entry : fs::directory_iterator(saves)) {
      const std::string name = entry.path().filename().string();
      // Checked for each file in the folder, so the leftover of Quest, which this world never
      // loads, must be gone as well.
      EXPECT_NE(entry.path().extension(), ".tmp") << name << " was left behind";
      // Matches the form without a number too, so an old copy that should have been dropped shows
      // up in the comparison.
      if (name.find(".corrupt") == std::string::npos) continue;
      // A copy that cannot be read becomes a question mark and fails the comparison with its name
      // shown.
      aside[name] = entry.is_directory() ? folder : engine::readFile(entry.path()).value_or("?");
    }
    EXPECT_EQ(aside, c.keptAside);
    // A folder set aside keeps what it held.
    if (aside.count("wood.json.corrupt-1") && aside.at("wood.json.corrupt-1") == folder) {
      EXPECT_EQ(engine::readFile(saves / "wood.json.corrupt-1/inside"), "x");
    }
    EXPECT_EQ(engine::readFile(saves / "wood.json"), c.woodFile);
    // The corrected count is on disk as well: the file that held -3 now holds 0.
    EXPECT_EQ(savedAmount("blue"), 0);
    if (c.logged.empty()) {
      // A negative count or a stale temporary file is put right without a message, so the full log
      // is printed if one appears.
      EXPECT_EQ(log.text().find("save \"wood\""), std::string::npos) << log.text();
    } else {
      EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
  }
}

}  // namespace
