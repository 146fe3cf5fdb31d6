// The store with a writer of its own thread, as the app runs it: what a save still waiting for
// the disk means to the calls that read, and when the waiting texts are written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../../engine/storage/temp_folder.hpp"
#include "../../engine/support/log_capture.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/background_save_writer.hpp"
#include "game/core/save_data_managar.hpp"

namespace {

struct Progress {
  int levelNumber = 0;

  static constexpr auto fields() {
    return std::tuple{engine::field("levelNumber", &Progress::levelNumber)};
  }
};

// Every write takes a while, so a save is still waiting when the next call comes.
std::unique_ptr<engine::BackgroundSaveWriter> slowWriter() {
  return std::make_unique<engine::BackgroundSaveWriter>(
      [](const engine::SaveFile& file, std::string_view text) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return file.write(text);
      });
}

class SaveDataManagarWriterTest : public ::testing::Test {
 protected:
  SaveDataManagarWriterTest() { SaveDataManagar::UseDataPath(data(), slowWriter()); }
  ~SaveDataManagarWriterTest() override {
    SaveDataManagar::UseDataPath(data());  // the slow writer's thread ends with the test
  }

  std::filesystem::path data() const { return temp.path() / "data"; }
  std::optional<std::string> onDisk(const std::string& key) const {
    return engine::readFile(data() / "SaveData" / (key + ".json"));
  }
  static bool save(const std::string& key, int levelNumber) {
    Progress progress;
    progress.levelNumber = levelNumber;
    return SaveDataManagar::Save(key, progress);
  }

  engine::test_support::LogCapture log;
  engine::test_support::TempFolder temp;
};

TEST_F(SaveDataManagarWriterTest, CheckLoadAndClearSeeTheNewestSaveOfTheirKey) {
  std::vector<std::string> raised;
  struct Listener {
    std::vector<std::string>* raised;
    void saved(const std::string& key, const engine::Json& record) {
      raised->push_back(key + " " + record.dump());
    }
  } listener{&raised};
  SaveDataManagar::OnSaved.subscribe(&listener, &Listener::saved);
  ASSERT_TRUE(save("Other", 9));
  ASSERT_TRUE(save("LevelManager", 1));
  SaveDataManagar::OnSaved.unsubscribe(&listener, &Listener::saved);
  // Raised as the texts were handed over, before the writer had written either.
  EXPECT_EQ(raised, (std::vector<std::string>{R"(Other {"levelNumber":9})",
                                              R"(LevelManager {"levelNumber":1})"}));
  EXPECT_FALSE(onDisk("LevelManager"));

  EXPECT_TRUE(SaveDataManagar::CheckData("LevelManager"));
  ASSERT_TRUE(save("LevelManager", 2));
  ASSERT_TRUE(save("LevelManager", 3));
  EXPECT_EQ(SaveDataManagar::Load<Progress>("LevelManager").levelNumber, 3);

  ASSERT_TRUE(save("Quest", 4));
  SaveDataManagar::Clear("Quest");
  SaveDataManagar::Flush();
  EXPECT_FALSE(onDisk("Quest")) << "the save waiting when the key was cleared came back";
  EXPECT_EQ(onDisk("LevelManager"), R"({"levelNumber":3})");
  EXPECT_EQ(log.text(), "");
}

TEST_F(SaveDataManagarWriterTest, WaitingSavesAreWrittenBeforeTheWriterOrTheFolderChanges) {
  ASSERT_TRUE(save("LevelManager", 1));
  ASSERT_TRUE(save("Quest", 1));
  SaveDataManagar::EndBackgroundWriting();
  EXPECT_EQ(onDisk("LevelManager"), R"({"levelNumber":1})");
  EXPECT_EQ(onDisk("Quest"), R"({"levelNumber":1})");
  ASSERT_TRUE(save("Quest", 2));  // written at once from now on
  EXPECT_EQ(onDisk("Quest"), R"({"levelNumber":2})");

  SaveDataManagar::UseDataPath(data(), slowWriter());
  ASSERT_TRUE(save("playerData", 5));
  SaveDataManagar::UseDataPath(temp.path() / "elsewhere", slowWriter());
  EXPECT_EQ(onDisk("playerData"), R"({"levelNumber":5})");
}

// A background write that fails is only logged: Save has answered already.
TEST_F(SaveDataManagarWriterTest, AFailedWriteKeepsTheOldFileAndIsLogged) {
  ASSERT_TRUE(save("LevelManager", 1));
  SaveDataManagar::Flush();
  SaveDataManagar::UseDataPath(data(), slowWriter(), engine::WriteFault{5});
  EXPECT_TRUE(save("LevelManager", 2));
  EXPECT_EQ(SaveDataManagar::Load<Progress>("LevelManager").levelNumber, 1);
  EXPECT_NE(log.text().find("error save \"LevelManager\" failed, the previous file is kept"),
            std::string::npos)
      << log.text();
}

// A full disk fails every save; the writer's thread logs the first failure of each key, counts
// the rest and sums them up when the writing ends (the store replaced, or background writing
// ended), and the game's saves go on as before.
TEST_F(SaveDataManagarWriterTest, AFailingDiskLogsEachKeysFailureOnceAndSumsItUpAtTheEnd) {
  struct Case {
    const char* what;
    void (*end)(const std::filesystem::path& data);
  };
  const Case cases[] = {
      {"store replaced",
       [](const std::filesystem::path& data) { SaveDataManagar::UseDataPath(data); }},
      {"background writing ended",
       [](const std::filesystem::path&) { SaveDataManagar::EndBackgroundWriting(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test_support::LogCapture caseLog;
    auto writer = std::make_unique<engine::BackgroundSaveWriter>();
    const engine::BackgroundSaveWriter* watched = writer.get();
    SaveDataManagar::UseDataPath(data(), std::move(writer), engine::WriteFault{5});
    for (int i = 0; i < 300; ++i) {
      EXPECT_TRUE(save("LevelManager", i));
      EXPECT_TRUE(save("Quest", i));
      if (i % 50 == 0) SaveDataManagar::Flush();  // so that more than one text of a key is written
    }
    SaveDataManagar::Flush();
    const std::uint64_t failed = watched->counts().failed;
    ASSERT_GT(failed, 4u);
    const auto count = [&](const std::string& part) {
      const std::string text = caseLog.text();
      std::size_t n = 0;
      for (std::size_t at = text.find(part); at != std::string::npos;
           at = text.find(part, at + 1)) {
        ++n;
      }
      return n;
    };
    EXPECT_EQ(count("save \"LevelManager\" failed, the previous file is kept"), 1u)
        << caseLog.text();
    EXPECT_EQ(count("save \"Quest\" failed, the previous file is kept"), 1u) << caseLog.text();
    EXPECT_EQ(count("more times the same way"), 0u) << "summed up while still failing";

    c.end(data());
    EXPECT_EQ(count("more times the same way"), 2u) << caseLog.text();
    // Each key's summary holds its own count; together they are every failure but the two logged.
    std::uint64_t summed = 0;
    for (const char* key : {"LevelManager", "Quest"}) {
      const std::string start = "warning save \"" + std::string(key) + "\" failed ";
      const std::size_t at = caseLog.text().find(start);
      ASSERT_NE(at, std::string::npos) << caseLog.text();
      summed += std::stoull(caseLog.text().substr(at + start.size()));
    }
    EXPECT_EQ(summed + 2, failed);
    EXPECT_FALSE(onDisk("LevelManager"));
  }
}

}  // namespace
