/*
 * Checks that a file is replaced as a whole or not at all. The tests write into a fresh temporary
 * folder, read the result back, and list the folder to see that no temporary file stays behind
 * after success or failure.
 */
#include "engine/storage/atomic_file.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.hpp"

namespace engine {
namespace {

// Entries come in no fixed order, so comparing the result with a list works only while a single
// file is expected.
std::vector<std::string> listedNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class AtomicFile : public ::testing::Test {
 protected:
  test_support::TempFolder temp;
  // Uses temp's path, so it must stay declared after temp.
  std::filesystem::path target = temp.path() / "save.json";
  std::string error;
};

TEST_F(AtomicFile, WritesAndReplacesWholeFilesLeavingNoTemporary) {
  ASSERT_TRUE(writeFileAtomically(target, "a much longer first text", error)) << error;
  ASSERT_TRUE(writeFileAtomically(target, "short", error)) << error;
  EXPECT_EQ(readFile(target), "short");
  EXPECT_EQ(listedNamesIn(temp.path()), std::vector<std::string>{"save.json"});

  // An empty file must read as an empty string, not as nullopt, which stands for a failed read.
  ASSERT_TRUE(writeFileAtomically(target, "", error)) << error;
  EXPECT_EQ(readFile(target), "");
}

TEST_F(AtomicFile, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  ASSERT_TRUE(writeFileAtomically(target, "old", error));
  // A limit of 4 is below the 11 bytes of "new content", so the write breaks off partway; 100
  // leaves room for all of it.
  const WriteFault halfway{4};
  EXPECT_FALSE(writeFileAtomically(target, "new content", error, &halfway));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(listedNamesIn(temp.path()), std::vector<std::string>{"save.json"});

  const WriteFault roomForAll{100};
  EXPECT_TRUE(writeFileAtomically(target, "new content", error, &roomForAll));
  EXPECT_EQ(readFile(target), "new content");
}

TEST_F(AtomicFile, MissingFolderIsAnErrorNotACrash) {
  const auto inMissing = temp.path() / "missing" / "save.json";
  EXPECT_FALSE(writeFileAtomically(inMissing, "text", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing"));
}

TEST_F(AtomicFile, ReadFileGivesNothingForWhatCannotBeRead) {
  EXPECT_EQ(readFile(target), std::nullopt);
  EXPECT_EQ(readFile(temp.path()), std::nullopt) << "a folder is not a file";

  std::string large(100000, 'x');
  // A different last character shows that the end of the text arrived too.
  large.back() = 'y';
  ASSERT_TRUE(writeFileAtomically(target, large, error));
  EXPECT_EQ(readFile(target), large);
}

}  // namespace
}  // namespace engine
