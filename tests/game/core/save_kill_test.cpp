// A kill never leaves a save file unreadable: a child process saves as fast as it can through the
// app's background writer and is killed at random moments, again and again. After every kill each
// save file must load as a whole record of its key, and no file may go back to an older record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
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

constexpr std::array<const char*, 6> kKeys{"LevelManager", "playerData", "Wood",
                                           "Quest",        "UIPlayer",   "weapon_damageSword"};
constexpr int kKills = 30;
// Large enough to span several disk blocks, so a torn write would show inside one record.
constexpr std::size_t kHistory = 400;

struct Tally {
  std::string key;
  std::int64_t count = 0;
  std::vector<std::int64_t> history;  // kHistory copies of count

  static constexpr auto fields() {
    return std::tuple{engine::field("key", &Tally::key), engine::field("count", &Tally::count),
                      engine::field("history", &Tally::history)};
  }
};

// The child: saves every key again and again, counting up from `from`. It ends by itself after a
// few seconds, should the test that should kill it be gone.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& data, std::int64_t from) {
  SaveDataManagar::UseDataPath(data, std::make_unique<engine::BackgroundSaveWriter>());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  Tally tally;
  for (std::int64_t count = from; std::chrono::steady_clock::now() < end; ++count) {
    tally.count = count;
    tally.history.assign(kHistory, count);
    for (const char* key : kKeys) {
      tally.key = key;
      SaveDataManagar::Save(key, tally);
    }
  }
  _exit(0);
}

// Whether some key's file on disk holds a newer count than `seen` within a few seconds. Files are
// only ever replaced whole, so reading them while the child writes is safe.
bool waitForAWrite(const std::filesystem::path& data,
                   const std::map<std::string, std::int64_t>& seen) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    for (const char* key : kKeys) {
      const auto text = engine::readFile(data / "SaveData" / (std::string(key) + ".json"));
      if (!text) continue;
      const auto record = engine::Json::parse(*text, nullptr, /*allow_exceptions=*/false);
      const auto found = seen.find(key);
      if (record.is_object() &&
          record.value("count", std::int64_t{0}) > (found != seen.end() ? found->second : 0)) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

TEST(SaveKillTest, AKilledGameLeavesEverySaveFileAWholeRecordOfItsKey) {
  engine::test_support::TempFolder temp;
  const std::filesystem::path data = temp.path() / "data";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // After the child's first write of the run, so that no kill lands where it proves nothing.
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 20000);

  SaveDataManagar::UseDataPath(data);        // the child inherits this store and drops it
  std::map<std::string, std::int64_t> seen;  // each key's count after the last kill
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveUntilKilled(data, std::int64_t{kill + 1} * 1'000'000'000);
    const bool wrote = waitForAWrite(data, seen);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
    ASSERT_TRUE(wrote) << "the child wrote nothing in five seconds";

    engine::test_support::LogCapture log;
    SaveDataManagar::UseDataPath(data);
    for (const char* key : kKeys) {
      const bool onDisk = std::filesystem::exists(data / "SaveData" / (std::string(key) + ".json"));
      if (!onDisk) {
        EXPECT_EQ(seen[key], 0) << key << ": a file that was written has gone";
        continue;
      }
      ASSERT_TRUE(SaveDataManagar::CheckData(key)) << key << ": " << log.text();
      const auto tally = SaveDataManagar::Load<Tally>(key);
      EXPECT_EQ(tally.key, key);
      EXPECT_EQ(tally.history, std::vector<std::int64_t>(kHistory, tally.count)) << key;
      EXPECT_GE(tally.count, seen[key]) << key << " went back to an older record";
      seen[key] = tally.count;
    }
    EXPECT_EQ(log.text(), "");
  }
}

}  // namespace
