#include "engine/storage/save_folder.hpp"

#include <gtest/gtest.h>

#include <set>

#include "temp_folder.hpp"

namespace engine {
namespace {

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class SaveFolderTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp;
  std::filesystem::path root = temp.path() / "data" / "SaveData";
  SaveFolder folder{root};
};

TEST_F(SaveFolderTest, WritesReadsAndRemovesOneFilePerKey) {
  EXPECT_FALSE(folder.exists("Quest"));
  ASSERT_TRUE(folder.write("Quest", "{\"step\":1}"));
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
  EXPECT_FALSE(folder.exists("UIPlayer"));
  EXPECT_TRUE(std::filesystem::is_directory(root));

  std::filesystem::remove_all(temp.path() / "data");
  EXPECT_TRUE(folder.write("UIPlayer", "{}"));
  EXPECT_EQ(folder.read("UIPlayer"), "{}");
}

TEST_F(SaveFolderTest, SetAsideKeepsOnlyTheLatestDamagedFile) {
  ASSERT_TRUE(folder.write("LevelManager", "first damage"));
  folder.setAside("LevelManager");
  ASSERT_TRUE(folder.write("LevelManager", "second damage"));
  folder.setAside("LevelManager");

  EXPECT_FALSE(folder.exists("LevelManager"));
  EXPECT_EQ(readFile(root / "LevelManager.json.corrupt"), "second damage");
  EXPECT_EQ(namesIn(root), std::set<std::string>{"LevelManager.json.corrupt"});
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
  EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{}) << "not even the folder was made";
}

TEST_F(SaveFolderTest, WriteFaultKeepsTheOldFile) {
  ASSERT_TRUE(folder.write("playerData", "{\"level\":1}"));
  folder.setWriteFault(WriteFault{3});
  EXPECT_FALSE(folder.write("playerData", "{\"level\":2}"));
  EXPECT_EQ(folder.read("playerData"), "{\"level\":1}");
  EXPECT_EQ(namesIn(root), std::set<std::string>{"playerData.json"});

  folder.setWriteFault(std::nullopt);
  EXPECT_TRUE(folder.write("playerData", "{\"level\":2}"));
  EXPECT_EQ(folder.read("playerData"), "{\"level\":2}");
}

}  // namespace
}  // namespace engine
