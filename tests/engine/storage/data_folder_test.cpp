/*
 * Checks how the data folder's path is chosen and how the folder is then made: the choice with a
 * table of plain values, the making on real folders inside a temporary one.
 */
#include "engine/storage/data_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.hpp"

namespace engine {
namespace {

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    const char* overridePath;
    DataFolderEnvironment environment;
    std::filesystem::path expected;
  };
  // An override is taken as it stands, without "island" added. A relative XDG path is passed over
  // as if unset, and with nothing set the result is relative to the working directory.
  const Case cases[] = {
      {"/tmp/chosen", {"/xdg", "/home/me"}, "/tmp/chosen"},
      {"", {"/xdg", "/home/me"}, "/xdg/island"},
      {"", {"", "/home/me"}, "/home/me/.local/share/island"},
      {"", {"relative/xdg", "/home/me"}, "/home/me/.local/share/island"},
      {"", {"", ""}, "island"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveDataFolder(c.overridePath, c.environment), c.expected)
        << "override '" << c.overridePath << "', xdg '" << c.environment.xdgDataHome << "'";
  }
}

TEST(DataFolder, EnsureFolderCreatesParentsAndReportsWhatIsInTheWay) {
  test_support::TempFolder temp;
  std::string error;
  const auto nested = temp.path() / "a" / "b" / "island";
  ASSERT_TRUE(ensureFolder(nested, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(ensureFolder(nested, error)) << "an existing folder is fine";

  // A plain file now stands where a parent folder is needed.
  std::ofstream(temp.path() / "file") << "x";
  EXPECT_FALSE(ensureFolder(temp.path() / "file" / "island", error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
