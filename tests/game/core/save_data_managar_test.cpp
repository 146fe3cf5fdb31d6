/*
 * Runs the save store against real files and compares what comes back, what gets logged and which
 * names are left in the folder. The store is reached through static calls, so the fixture points
 * it at a new folder and swaps the default logger before each test. Tests either save through the
 * store or plant a file behind its back, then check, load and save again. That order matters,
 * because what a load finds in a key's file decides whether the next save of that key must first
 * set the file aside. Calling UseDataPath a second time on the same folder brings in a write fault
 * while the files stay.
 */
#include "game/core/save_data_managar.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/atomic_file.hpp"

namespace {

// Saved as its number, so the order of the enumerators is part of the file format: tutorial is 0
// and island is 1.
enum class TypeWorld { tutorial, island };

// The initial values double as the expected result wherever a file lacks a member or holds one of
// the wrong type.
struct LevelRecord {
  int levelNumber = 0;
  std::string sceneName = "Tutorial";
  TypeWorld world = TypeWorld::tutorial;
  std::vector<int> openedLocations;

  // The order here is the order of the members in the saved text, which several tests compare
  // character by character.
  static constexpr auto fields() {
    return std::tuple{engine::field("levelNumber", &LevelRecord::levelNumber),
                      engine::field("sceneName", &LevelRecord::sceneName),
                      engine::field("world", &LevelRecord::world),
                      engine::field("openedLocations", &LevelRecord::openedLocations)};
  }
};

// Returns bare file names in a set, so a comparison does not depend on the order in which the
// directory is listed. The folder must exist, since directory_iterator throws on a missing one.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Each test gets its own data folder and sees what the store logs.
class SaveDataManagarTest : public ::testing::Test {
 protected:
  // The logger goes in before the store is set up, so that log_ catches messages from the first
  // call on. The data folder itself is not created here; one test relies on its absence.
  void SetUp() override {
    previousLogger_ = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>(
        "save-test", std::make_shared<spdlog::sinks::ostream_sink_st>(log_));
    // Level name, then message, with no time stamp: this gives the fixed beginnings "warning save
    // ..." and "error save ..." that the tests search for.
    logger->set_pattern("%l %v");
    spdlog::set_default_logger(logger);
    SaveDataManagar::UseDataPath(dataPath);
  }
  // The test logger writes into log_, which goes away with the fixture, so the earlier logger must
  // be back before that. The parent is removed because dataPath is the "data" folder inside the
  // randomly named one.
  void TearDown() override {
    spdlog::set_default_logger(previousLogger_);
    std::filesystem::remove_all(dataPath.parent_path());
  }

  std::filesystem::path saveFolder() const { return dataPath / "SaveData"; }
  std::string logged() const { return log_.str(); }

  // Writes past the store, which therefore knows nothing of the text and must judge it as found. A
  // write fault given to the store does not apply here, because none is passed.
  void writeRaw(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(saveFolder());
    std::string error;
    ASSERT_TRUE(engine::writeFileAtomically(saveFolder() / name, text, error)) << error;
  }

  // One level down, so tests can see that nothing lands beside the data folder.
  const std::filesystem::path dataPath =
      std::filesystem::temp_directory_path() /
      ("island-save-test-" + std::to_string(std::random_device{}())) / "data";

 private:
  std::ostringstream log_;
  std::shared_ptr<spdlog::logger> previousLogger_;
};

TEST_F(SaveDataManagarTest, PathsFollowTheChosenDataFolder) {
  // Only the save path ends in a slash, so a file name can be appended to it directly.
  EXPECT_EQ(SaveDataManagar::DataPath(), dataPath.string());
  EXPECT_EQ(SaveDataManagar::SaveDataPath(), dataPath.string() + "/SaveData/");
}

TEST_F(SaveDataManagarTest, SaveThenLoadReturnsTheRecordWithEnumsAsNumbersInCompactText) {
  LevelRecord saved;
  // Each member differs from its default, so one that was lost on the way could not pass
  // unnoticed.
  saved.levelNumber = 4;
  saved.sceneName = "Island Ω";
  saved.world = TypeWorld::island;
  saved.openedLocations = {1, 3};
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", saved));

  const auto text = engine::readFile(saveFolder() / "LevelManager.json");
  ASSERT_TRUE(text);
  // No spaces, members in the order of fields(), the enum as 1, and the Ω written as itself rather
  // than as an escape.
  EXPECT_EQ(*text, R"({"levelNumber":4,"sceneName":"Island Ω","world":1,"openedLocations":[1,3]})");

  ASSERT_TRUE(SaveDataManagar::CheckData("LevelManager"));
  const auto loaded = SaveDataManagar::Load<LevelRecord>("LevelManager");
  EXPECT_EQ(loaded.levelNumber, 4);
  EXPECT_EQ(loaded.sceneName, "Island Ω");
  EXPECT_EQ(loaded.world, TypeWorld::island);
  EXPECT_EQ(loaded.openedLocations, (std::vector<int>{1, 3}));
}

TEST_F(SaveDataManagarTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  writeRaw("LevelManager.json", R"({"levelNumber":2,"removedLongAgo":true})");
  const auto loaded = SaveDataManagar::Load<LevelRecord>("LevelManager");
  EXPECT_EQ(loaded.levelNumber, 2);
  EXPECT_EQ(loaded.sceneName, "Tutorial");
  // Missing and unknown members are not reported by the load. The report comes with the first save
  // over such a file.
  EXPECT_EQ(logged(), "");
}

TEST_F(SaveDataManagarTest, CheckDataOnAMissingFolderCreatesItAndAnswersFalse) {
  // Not even the parent of the save folder exists yet, so the check has to create more than one
  // level.
  ASSERT_FALSE(std::filesystem::exists(dataPath));
  EXPECT_FALSE(SaveDataManagar::CheckData("playerData"));
  EXPECT_TRUE(std::filesystem::is_directory(saveFolder()));
}

TEST_F(SaveDataManagarTest, ClearDeletesOnlyAnExistingKey) {
  SaveDataManagar::Clear("Quest");  // nothing there: nothing happens
  EXPECT_EQ(logged(), "");
  // The second key shows that clearing touches just the file of the key it is given.
  ASSERT_TRUE(SaveDataManagar::Save("Quest", LevelRecord{}));
  ASSERT_TRUE(SaveDataManagar::Save("UIPlayer", LevelRecord{}));
  SaveDataManagar::Clear("Quest");
  EXPECT_FALSE(SaveDataManagar::CheckData("Quest"));
  EXPECT_TRUE(SaveDataManagar::CheckData("UIPlayer"));
}

TEST_F(SaveDataManagarTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  LevelRecord first;
  first.levelNumber = 1;
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", first));
  EXPECT_EQ(namesIn(saveFolder()), std::set<std::string>{"LevelManager.json"});

  // Same folder as before, so the first record's file is still in place when the faulty write
  // begins.
  SaveDataManagar::UseDataPath(dataPath, engine::WriteFault{20});  // halfway through the text
  LevelRecord second;
  second.levelNumber = 2;
  EXPECT_FALSE(SaveDataManagar::Save("LevelManager", second));
  EXPECT_NE(logged().find("error save \"LevelManager\" failed"), std::string::npos) << logged();

  ASSERT_TRUE(SaveDataManagar::CheckData("LevelManager"));
  EXPECT_EQ(SaveDataManagar::Load<LevelRecord>("LevelManager").levelNumber, 1);
  // The broken-off write leaves no partial file beside the old one either.
  EXPECT_EQ(namesIn(saveFolder()), std::set<std::string>{"LevelManager.json"});
}

// A key saved again reuses what its first save set up; each save must still land whole, even
// when the record shrank or the folder was deleted in between.
TEST_F(SaveDataManagarTest, AKeySavedAgainHoldsItsLatestRecordEvenAfterTheFolderWentAway) {
  std::vector<std::string> raised;
  // Notes each notification as the key, a space and the compact JSON, so it can be compared with
  // the file's text.
  struct Listener {
    std::vector<std::string>* raised;
    void saved(const std::string& key, const engine::Json& object) {
      raised->push_back(key + " " + object.dump());
    }
  } listener{&raised};
  SaveDataManagar::OnSaved.subscribe(&listener, &Listener::saved);

  LevelRecord record;
  record.sceneName = "Island";
  record.openedLocations = {1, 2, 3};
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", record));
  // Shorter name and fewer locations than the first record: any bytes left over from the longer
  // text would show up in the comparison below.
  record.sceneName = "Cave";
  record.openedLocations = {7};
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", record));
  const std::string latest =
      R"({"levelNumber":0,"sceneName":"Cave","world":0,"openedLocations":[7]})";
  EXPECT_EQ(engine::readFile(saveFolder() / "LevelManager.json"), latest);

  // The next save has to create the folder again, although earlier saves of this key already found
  // it there.
  std::filesystem::remove_all(saveFolder());
  record.levelNumber = 5;
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", record));
  EXPECT_EQ(SaveDataManagar::Load<LevelRecord>("LevelManager").levelNumber, 5);
  EXPECT_EQ(namesIn(saveFolder()), std::set<std::string>{"LevelManager.json"});
  SaveDataManagar::OnSaved.unsubscribe(&listener, &Listener::saved);

  ASSERT_EQ(raised.size(), 3u);
  // Index 1 is the second save, and its listener was handed the very record that the file then
  // held.
  EXPECT_EQ(raised[1], "LevelManager " + latest);
}

TEST_F(SaveDataManagarTest, DamagedFileIsSetAsideSoItsOwnerStartsAfresh) {
  // The text stops after the colon, so it does not parse at all, whereas the array below parses
  // but has no members.
  writeRaw("LevelManager.json", R"({"sceneName":)");
  writeRaw("Quest.json", "[1,2]");  // valid JSON, but not a record

  EXPECT_FALSE(SaveDataManagar::CheckData("LevelManager"));
  EXPECT_FALSE(SaveDataManagar::CheckData("Quest"));
  // The check itself renames the files: both original names are gone before anything is saved.
  EXPECT_EQ(namesIn(saveFolder()),
            (std::set<std::string>{"LevelManager.json.corrupt-1", "Quest.json.corrupt-1"}));
  EXPECT_NE(logged().find("warning save \"LevelManager\" is damaged"), std::string::npos)
      << logged();

  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", LevelRecord{}));
  EXPECT_TRUE(SaveDataManagar::CheckData("LevelManager"));
}

// The rule stays (a missing member keeps its default), but the file's text as it was must not
// be gone once the record is saved over it; a file the game wrote itself is never set aside.
TEST_F(SaveDataManagarTest, AFileALoadDidNotKeepWholeIsSetAsideBeforeTheFirstSaveOverIt) {
  LevelRecord record;
  record.levelNumber = 3;
  record.sceneName = "Island Ω";
  record.world = TypeWorld::island;
  record.openedLocations = {2, 5};
  ASSERT_TRUE(SaveDataManagar::Save("Quest", record));
  // One example of each loss: "levelNumber" has the wrong type, "world" is missing and
  // "removedLongAgo" has no field. The other two members load normally.
  const std::string original =
      R"({"levelNumber":"x","sceneName":"Cave","openedLocations":[1],"removedLongAgo":true})";
  writeRaw("LevelManager.json", original);

  // LevelManager comes last on purpose: record then holds its loaded values (0, "Cave", tutorial,
  // [1]), which are saved further down.
  for (const char* key : {"Quest", "LevelManager"}) {
    ASSERT_TRUE(SaveDataManagar::CheckData(key)) << key;
    record = SaveDataManagar::Load<LevelRecord>(key);
  }
  EXPECT_EQ(namesIn(saveFolder()), (std::set<std::string>{"LevelManager.json", "Quest.json"}))
      << "a load alone sets nothing aside";
  // Quest was written by the store and loads without loss, so saving over it must make no copy.
  ASSERT_TRUE(SaveDataManagar::Save("Quest", SaveDataManagar::Load<LevelRecord>("Quest")));
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", record));
  // By now the file is the store's own text, so this second save must produce neither a corrupt-2
  // file nor another warning.
  ASSERT_TRUE(SaveDataManagar::Save("LevelManager", record));

  EXPECT_EQ(
      namesIn(saveFolder()),
      (std::set<std::string>{"LevelManager.json", "LevelManager.json.corrupt-1", "Quest.json"}));
  EXPECT_EQ(engine::readFile(saveFolder() / "LevelManager.json.corrupt-1"), original);
  EXPECT_EQ(engine::readFile(saveFolder() / "LevelManager.json"),
            R"({"levelNumber":0,"sceneName":"Cave","world":0,"openedLocations":[1]})");
  // The members are listed by name in alphabetical order, each with its reason; "openedLocations"
  // and "sceneName" were kept and do not appear.
  const std::string warning =
      "warning save \"LevelManager\" did not keep every member of its file: \"levelNumber\" (not "
      "read as it was), \"removedLongAgo\" (unknown, dropped), \"world\" (missing, default "
      "taken); set aside as LevelManager.json.corrupt-1";
  const std::string text = logged();
  ASSERT_NE(text.find(warning), std::string::npos) << text;
  // Searches again from one character past the first hit, so finding nothing means the warning
  // occurs exactly once.
  EXPECT_EQ(text.find(warning, text.find(warning) + 1), std::string::npos) << "said once";

  // Cleared and saved afresh, the key has nothing left to set aside.
  writeRaw("Quest.json", "{}");
  // An empty object lacks all four members, so this load marks the file for setting aside. Clear
  // must drop that mark along with the file, or the next save would still act on it.
  ASSERT_TRUE(SaveDataManagar::CheckData("Quest"));
  SaveDataManagar::Load<LevelRecord>("Quest");
  SaveDataManagar::Clear("Quest");
  ASSERT_TRUE(SaveDataManagar::Save("Quest", record));
  EXPECT_FALSE(std::filesystem::exists(saveFolder() / "Quest.json.corrupt-1"));
}

// An owner is to check first, but one that loads at once must not have the file replaced either.
TEST_F(SaveDataManagarTest, ALoadWithoutACheckStillSetsADamagedFileAside) {
  writeRaw("Quest.json", R"({"step":)");
  // The file cannot be parsed, so the load answers with a default record instead of failing.
  EXPECT_EQ(SaveDataManagar::Load<LevelRecord>("Quest").levelNumber, 0);
  ASSERT_TRUE(SaveDataManagar::Save("Quest", LevelRecord{}));
  EXPECT_EQ(namesIn(saveFolder()), (std::set<std::string>{"Quest.json", "Quest.json.corrupt-1"}));
  EXPECT_EQ(engine::readFile(saveFolder() / "Quest.json.corrupt-1"), R"({"step":)");
  EXPECT_NE(logged().find("warning save \"Quest\" is damaged; set aside as Quest.json.corrupt-1"),
            std::string::npos)
      << logged();
}

// A file whose members a load did not keep is not saved over while its copy cannot be made.
TEST_F(SaveDataManagarTest, AFileWhoseCopyCannotBeMadeIsNotSavedOver) {
  // The fault hits the store's own writes, including the copy it needs before saving over the
  // file. The planted file below still lands whole.
  SaveDataManagar::UseDataPath(dataPath, engine::WriteFault{3});  // a full disk
  const std::string original = R"({"levelNumber":2,"removedLongAgo":true})";
  writeRaw("LevelManager.json", original);
  ASSERT_TRUE(SaveDataManagar::CheckData("LevelManager"));
  const auto record = SaveDataManagar::Load<LevelRecord>("LevelManager");
  EXPECT_FALSE(SaveDataManagar::Save("LevelManager", record));
  // The refusal must hold on a repeated attempt as well, since the unknown member would still be
  // lost; only the log line is not repeated.
  EXPECT_FALSE(SaveDataManagar::Save("LevelManager", record));

  EXPECT_EQ(namesIn(saveFolder()), std::set<std::string>{"LevelManager.json"});
  EXPECT_EQ(engine::readFile(saveFolder() / "LevelManager.json"), original);
  const std::string text = logged();
  const std::string line = "error save \"LevelManager\" is not saved: its file holds members";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "said once";
}

TEST_F(SaveDataManagarTest, MemberOfTheWrongTypeLoadsAsTheConstructorValue) {
  // A string where a number belongs, a correct string, and an enum given by name although it is
  // stored as a number. The two wrong members fall back one by one without spoiling "sceneName".
  writeRaw("LevelManager.json", R"({"levelNumber":"x","sceneName":"Island","world":"island"})");
  ASSERT_TRUE(SaveDataManagar::CheckData("LevelManager"));
  const auto loaded = SaveDataManagar::Load<LevelRecord>("LevelManager");
  EXPECT_EQ(loaded.levelNumber, 0);
  EXPECT_EQ(loaded.sceneName, "Island");
  EXPECT_EQ(loaded.world, TypeWorld::tutorial);
  // A member of the wrong type is reported with its path in the JSON, here without any save having
  // followed.
  EXPECT_NE(logged().find("warning save \"LevelManager\" at /levelNumber"), std::string::npos)
      << logged();
  EXPECT_NE(logged().find("at /world"), std::string::npos) << logged();
}

TEST_F(SaveDataManagarTest, KeysCannotLeaveTheFolder) {
  LevelRecord saved;
  saved.levelNumber = 9;
  // Taken literally, this key would put x.json in the data folder, one level above the save
  // folder. Its dots and slash are escaped instead, giving %2E%2E%2Fx.json, while the underscore
  // in the other key stays as it is.
  ASSERT_TRUE(SaveDataManagar::Save("../x", saved));
  ASSERT_TRUE(SaveDataManagar::Save("weapon_damageSword", saved));

  EXPECT_EQ(namesIn(dataPath), std::set<std::string>{"SaveData"});
  EXPECT_EQ(namesIn(saveFolder()),
            (std::set<std::string>{"%2E%2E%2Fx.json", "weapon_damageSword.json"}));
  // Checking and loading must escape the key the same way as saving, or the record could not be
  // found again.
  ASSERT_TRUE(SaveDataManagar::CheckData("../x"));
  EXPECT_EQ(SaveDataManagar::Load<LevelRecord>("../x").levelNumber, 9);

  // A key of nothing but dots is not escaped but refused: the save and the check both answer
  // false.
  EXPECT_FALSE(SaveDataManagar::Save("..", saved));
  EXPECT_FALSE(SaveDataManagar::CheckData(".."));
  EXPECT_EQ(namesIn(dataPath), std::set<std::string>{"SaveData"});
}

}  // namespace
