// The background writer's contract: the newest text of a key wins, a key's texts land in order,
// settle and flush wait for what they must, and a failed write keeps the old file.
#include "engine/storage/background_save_writer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/log_capture.hpp"
#include "engine/storage/atomic_file.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;

using test_support::namesIn;

// Stands between the writer and the files: notes each write as "key=text", then writes it. A
// held disk stops the writer's thread at the start of a write until it is let go; a slow one
// makes every write take a while, as a phone's flash does.
class WatchedDisk {
 public:
  BackgroundSaveWriter::WriteStep step() {
    return [this](const SaveFile& file, std::string_view text) {
      {
        std::unique_lock lock(mutex_);
        writes_.push_back(file.key() + "=" + std::string(text));
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
      }
      if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      return file.write(text);
    };
  }

  void hold() { setHeld(true); }
  void letGo() { setHeld(false); }
  void makeSlow() { slow_ = true; }
  // Returns once the writer's thread has begun this many writes.
  void waitForWrites(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= count; });
  }
  std::vector<std::string> writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  void setHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> writes_;
  int entered_ = 0;
  bool held_ = false;
  bool slow_ = false;  // set before the first write
};

class BackgroundSaveWriterTest : public ::testing::Test {
 protected:
  // The key's file, made once and kept in place, as the writer needs.
  const SaveFile& file(const std::string& key) {
    auto found = files_.find(key);
    if (found == files_.end()) found = files_.emplace(key, *folder.file(key)).first;
    return found->second;
  }
  std::optional<std::string> onDisk(const std::string& key) const {
    return readFile(*folder.fileFor(key));
  }

  test_support::LogCapture log;  // first: it outlives the writers, whose thread may log
  test_support::TempFolder temp;
  SaveFolder folder{temp.path() / "SaveData"};
  WatchedDisk disk;

 private:
  std::map<std::string, SaveFile> files_;
};

TEST_F(BackgroundSaveWriterTest, TheNewestTextOfAKeyWinsAndAKeysTextsLandInOrder) {
  ASSERT_TRUE(folder.ensureExists());
  BackgroundSaveWriter writer(disk.step());
  disk.hold();
  writer.write(file("A"), "a1");
  disk.waitForWrites(1);  // the thread is inside A's first write
  writer.write(file("B"), "b1");
  writer.write(file("B"), "b2");
  writer.write(file("A"), "a2");
  writer.write(file("B"), "b3");
  writer.write(file("A"), "a3");
  disk.letGo();
  writer.flush();

  // B waited first, so it goes first; each key's older waiting texts gave way to its newest.
  EXPECT_EQ(disk.writes(), (std::vector<std::string>{"A=a1", "B=b3", "A=a3"}));
  EXPECT_EQ(onDisk("A"), "a3");
  EXPECT_EQ(onDisk("B"), "b3");
  const auto counts = writer.counts();
  EXPECT_EQ(counts.taken, 6u);
  EXPECT_EQ(counts.written, 3u);
  EXPECT_EQ(counts.failed, 0u);
}

// The game's thread saves while the writer's thread writes: whatever interleaving they fall
// into, a key's file only ever moves forward and ends on its newest text.
TEST_F(BackgroundSaveWriterTest, UnderAStreamOfSavesEachKeysWritesGoForwardAndEndOnItsNewest) {
  ASSERT_TRUE(folder.ensureExists());
  const std::vector<std::string> keys{"k0", "k1", "k2", "k3"};
  constexpr int kSaves = 1000;
  {
    BackgroundSaveWriter writer(disk.step());
    for (int i = 1; i <= kSaves; ++i) {
      for (const auto& key : keys) writer.write(file(key), std::to_string(i));
      // Spread over a tenth of a second or so, for many writes to fall between the saves.
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }  // the writer's end writes what still waits

  std::map<std::string, int> last;
  for (const std::string& write : disk.writes()) {
    const auto equals = write.find('=');
    const std::string key = write.substr(0, equals);
    const int value = std::stoi(write.substr(equals + 1));
    EXPECT_GT(value, last[key]) << write << " after " << last[key];
    last[key] = value;
  }
  for (const auto& key : keys) {
    EXPECT_EQ(last[key], kSaves) << key;
    EXPECT_EQ(onDisk(key), std::to_string(kSaves)) << key;
  }
}

TEST_F(BackgroundSaveWriterTest, SettleWaitsForTheKeysWritesAndFlushAndTheEndForAll) {
  ASSERT_TRUE(folder.ensureExists());
  disk.makeSlow();
  {
    BackgroundSaveWriter writer(disk.step());
    writer.write(file("A"), "a1");
    writer.write(file("B"), "b1");
    writer.write(file("C"), "c1");
    writer.settle(file("B"));  // behind A's write, which takes a while
    EXPECT_EQ(onDisk("B"), "b1");
    writer.settle(file("Never saved"));  // nothing to wait for

    writer.write(file("A"), "a2");
    writer.write(file("D"), "d1");
    writer.flush();
    EXPECT_EQ(onDisk("A"), "a2");
    EXPECT_EQ(onDisk("C"), "c1");
    EXPECT_EQ(onDisk("D"), "d1");

    writer.write(file("E"), "e1");
    writer.write(file("A"), "a3");
  }
  EXPECT_EQ(onDisk("E"), "e1");
  EXPECT_EQ(onDisk("A"), "a3");
}

// In play nobody waits for a save: the thread finds the text by itself, soon while it is awake
// and later once it dozes.
TEST_F(BackgroundSaveWriterTest, AWaitingTextIsWrittenWithNobodyWaitingForIt) {
  ASSERT_TRUE(folder.ensureExists());
  using std::chrono::milliseconds;
  const struct {
    const char* name;
    BackgroundSavePace pace;
  } cases[] = {{"awake", {milliseconds(5), milliseconds(60000), milliseconds(60000)}},
               {"dozing", {milliseconds(5), milliseconds(1), milliseconds(20)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(c.name) + " text";
    BackgroundSaveWriter writer(BackgroundSaveWriter::writeFile, c.pace);
    std::this_thread::sleep_for(milliseconds(50));  // the thread waits for its next look
    writer.write(file(c.name), text);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (onDisk(c.name) != text && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(onDisk(c.name), text);
  }
}

// A write fails either in the file (a full disk) or by throwing; either way the old file stays,
// the failure is logged and counted, and the writer goes on with the next text.
TEST_F(BackgroundSaveWriterTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const struct {
    const char* name;
    bool faultInTheFile;
  } cases[] = {{"the disk fills up", true}, {"the write throws", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture caseLog;
    test_support::TempFolder caseTemp;
    SaveFolder caseFolder(caseTemp.path() / "SaveData");
    ASSERT_TRUE(caseFolder.ensureExists());
    const SaveFile target = *caseFolder.file("LevelManager");
    const SaveFile other = *caseFolder.file("Quest");
    bool failing = false;  // read on the writer's thread only between flushes
    BackgroundSaveWriter writer([&](const SaveFile& file, std::string_view text) {
      if (failing && &file == &target && !c.faultInTheFile) throw std::runtime_error("no space");
      return file.write(text);
    });
    writer.write(target, R"({"levelNumber":1})");
    writer.flush();

    failing = true;
    if (c.faultInTheFile) caseFolder.setWriteFault(WriteFault{4});
    writer.write(target, R"({"levelNumber":2})");
    writer.flush();
    caseFolder.setWriteFault(std::nullopt);
    writer.write(other, "{}");
    writer.flush();

    EXPECT_EQ(readFile(*caseFolder.fileFor("LevelManager")), R"({"levelNumber":1})");
    EXPECT_EQ(readFile(*caseFolder.fileFor("Quest")), "{}");
    EXPECT_EQ(namesIn(caseFolder.root()),
              (std::set<std::string>{"LevelManager.json", "Quest.json"}));
    EXPECT_THAT(caseLog.text(),
                HasSubstr("save \"LevelManager\" failed, the previous file is kept"));
    const auto counts = writer.counts();
    EXPECT_EQ(counts.written, 2u);
    EXPECT_EQ(counts.failed, 1u);
  }
}

}  // namespace
}  // namespace engine
