/*
 * Checks the folder that holds one JSON file per save key: plain use, damaged files set aside as
 * numbered copies, refused keys, and how failed writes are handled and logged. Tests either go
 * through the folder by key or take a file object from it and write through that. A write fault
 * set on the folder also reaches file objects taken earlier, which the logging tests rely on.
 */
#include "engine/storage/save_folder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

using test_support::namesIn;

class SaveFolderTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp;
  // Two levels that do not exist yet, so the first use has to create both. The members depend on
  // each other in this order: root needs temp, and folder needs root.
  std::filesystem::path root = temp.path() / "data" / "SaveData";
  SaveFolder folder{root};
};

TEST_F(SaveFolderTest, WritesReadsAndRemovesOneFilePerKey) {
  EXPECT_FALSE(folder.exists("Quest"));
  ASSERT_TRUE(folder.write("Quest", "{\"step\":1}"));
  // The slash is stored as %2F, so the file stays directly under root instead of in a subfolder.
  ASSERT_TRUE(folder.write("a/b", "{}"));
  EXPECT_TRUE(folder.exists("Quest"));
  EXPECT_EQ(folder.read("Quest"), "{\"step\":1}");
  EXPECT_EQ(namesIn(root), (std::set<std::string>{"Quest.json", "a%2Fb.json"}));

  folder.remove("Quest");
  EXPECT_FALSE(folder.exists("Quest"));
  EXPECT_EQ(folder.read("Quest"), std::nullopt);
  folder.remove("Quest");  // gone already: nothing to do
  EXPECT_EQ(namesIn(root), std::set<std::string>{"a%2Fb.json"});
}

TEST_F(SaveFolderTest, EveryCallRecreatesADeletedFolder) {
  ASSERT_TRUE(folder.write("UIPlayer", "{}"));
  std::filesystem::remove_all(temp.path() / "data");
  // Even a query makes the folder again, though the save that was in it is gone.
  EXPECT_FALSE(folder.exists("UIPlayer"));
  EXPECT_TRUE(std::filesystem::is_directory(root));

  std::filesystem::remove_all(temp.path() / "data");
  EXPECT_TRUE(folder.write("UIPlayer", "{}"));
  EXPECT_EQ(folder.read("UIPlayer"), "{}");
}

// A second damage of a key must not replace the first one's copy; a folder keeps the newest
// three copies per key, an older build's single ".corrupt" counting as the oldest.
TEST_F(SaveFolderTest, SetAsideNeverReplacesAnEarlierCopyAndKeepsTheNewestThree) {
  ASSERT_TRUE(folder.write("LevelManager", "legacy"));
  std::filesystem::rename(root / "LevelManager.json", root / "LevelManager.json.corrupt");
  // Quest's copy gets number 1 and outlives all the LevelManager copies, so numbering and the
  // limit of three go by key.
  ASSERT_TRUE(folder.write("Quest", "other key"));
  folder.setAside("Quest");
  // The rounds take the numbers 1 to 3. keepAside then adds number 4, so of five copies in all the
  // unnumbered one and number 1 have to go, which leaves 2, 3 and 4.
  for (const char* damage : {"first", "second", "third"}) {
    ASSERT_TRUE(folder.write("LevelManager", damage));
    folder.setAside("LevelManager");
  }
  std::string error;
  // Stores the given text as a copy although the key has no save file at this point, and returns
  // the copy's file name.
  EXPECT_EQ(folder.keepAside("LevelManager", "a copy", error), "LevelManager.json.corrupt-4")
      << error;

  EXPECT_FALSE(folder.exists("LevelManager"));
  EXPECT_EQ(namesIn(root),
            (std::set<std::string>{"LevelManager.json.corrupt-2", "LevelManager.json.corrupt-3",
                                   "LevelManager.json.corrupt-4", "Quest.json.corrupt-1"}));
  EXPECT_EQ(readFile(root / "LevelManager.json.corrupt-2"), "second");
  EXPECT_EQ(readFile(root / "LevelManager.json.corrupt-3"), "third");
  EXPECT_EQ(readFile(root / "LevelManager.json.corrupt-4"), "a copy");
  EXPECT_EQ(readFile(root / "Quest.json.corrupt-1"), "other key");
}

TEST_F(SaveFolderTest, RefusedKeysTouchNoFile) {
  for (const std::string_view key : {"", ".", ".."}) {
    EXPECT_EQ(folder.fileFor(key), std::nullopt);
    EXPECT_FALSE(folder.write(key, "{}"));
    EXPECT_FALSE(folder.exists(key));
    EXPECT_EQ(folder.read(key), std::nullopt);
    folder.remove(key);
    folder.setAside(key);
  }
  // Looks at the parent folder, because root itself must not exist here.
  EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{}) << "not even the folder was made";
}

TEST_F(SaveFolderTest, WriteFaultKeepsTheOldFile) {
  ASSERT_TRUE(folder.write("playerData", "{\"level\":1}"));
  // The new text has 11 bytes, so a limit of 3 stops the write partway.
  folder.setWriteFault(WriteFault{3});
  EXPECT_FALSE(folder.write("playerData", "{\"level\":2}"));
  EXPECT_EQ(folder.read("playerData"), "{\"level\":1}");
  EXPECT_EQ(namesIn(root), std::set<std::string>{"playerData.json"});

  folder.setWriteFault(std::nullopt);
  EXPECT_TRUE(folder.write("playerData", "{\"level\":2}"));
  EXPECT_EQ(folder.read("playerData"), "{\"level\":2}");
}

// The lines of `text` that contain `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may end without a line break; start then moves past the size and the loop
    // ends.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A full disk fails every save of a key the same way; the log must not get a line for each.
TEST_F(SaveFolderTest, TheSameFailureOfAKeyIsLoggedOnceAndSummedUpWhenItEnds) {
  struct Case {
    const char* what;
    int failures;
    bool thenWritten;  // else the writes stop for now with the failure open
    // From the second entry on, the expected beginning of each log line. The first entry only
    // counts, as every first line is checked against one longer text.
    std::vector<std::string> lines;
  };
  // The first failure is logged at once, so a closing sum covers only the others: 40 failures give
  // "39 more times", and a single one gives no sum. A success names the whole run instead, the
  // first failure included, hence 6001.
  const Case cases[] = {
      {"written again", 6001, true, {"error", "info save \"Wood\" is written again after 6001"}},
      {"still failing at the end",
       40,
       false,
       {"error", "warning save \"Wood\" failed 39 more times the same way, not logged each"}},
      {"one failure, then written",
       1,
       true,
       {"error", "info save \"Wood\" is written again after 1"}},
      {"one failure at the end", 1, false, {"error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so lines of the case before are not counted.
    test_support::LogCapture log;
    const auto file = folder.file("Wood");
    ASSERT_TRUE(file);
    folder.setWriteFault(WriteFault{2});
    for (int i = 0; i < c.failures; ++i) EXPECT_FALSE(file->write("{\"amount\":1}"));
    folder.setWriteFault(std::nullopt);
    if (c.thenWritten) {
      EXPECT_TRUE(file->write("{\"amount\":2}"));
      // The first success has ended the run, so this one must add no line.
      EXPECT_TRUE(file->write("{\"amount\":3}"));
    }
    file->closeFailures();
    // The first call has summed up any open run, so the second must find nothing left to log.
    file->closeFailures();

    const std::vector<std::string> lines = linesWith(log.text(), "\"Wood\"");
    ASSERT_EQ(lines.size(), c.lines.size()) << log.text();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with this text.
    EXPECT_EQ(
        lines[0].rfind("error save \"Wood\" failed, the previous file is kept: cannot write", 0),
        0u)
        << lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
    }
  }
}

// Another failure is news: the run so far is summed up and the new one logged.
TEST_F(SaveFolderTest, ADifferentFailureOfTheSameKeyIsLoggedAgain) {
  test_support::LogCapture log;
  const auto file = folder.file("Wood");
  ASSERT_TRUE(file);
  folder.setWriteFault(WriteFault{2});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(file->write("{\"amount\":1}"));
  folder.setWriteFault(std::nullopt);
  // Where the folder was, a file stands now.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root.parent_path());
  std::string error;
  // Root is now a plain file, so a write beneath it fails with a different system error than the
  // fault gave.
  ASSERT_TRUE(writeFileAtomically(root, "not a folder", error)) << error;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(file->write("{\"amount\":1}"));

  const std::vector<std::string> lines = linesWith(log.text(), "\"Wood\"");
  // Six failures make three lines: the first failure, the sum of its two repeats once the error
  // changes, and the new failure. The two repeats of the new one stay unlogged, as its run is
  // still open.
  ASSERT_EQ(lines.size(), 3u) << log.text();
  EXPECT_NE(lines[0].find("cannot write"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("warning save \"Wood\" failed 2 more times the same way", 0), 0u)
      << lines[1];
  EXPECT_NE(lines[2].find("Not a directory"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace engine
