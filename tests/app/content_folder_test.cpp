// The game finds its content from where its executable is: installed beside a prefix, in the
// checkout it was built from (also after the checkout moved), or not at all.
#include "app/content_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "../engine/storage/temp_folder.hpp"

namespace island {
namespace {

namespace fs = std::filesystem;

// The paths are made up and never touch the disk; contentFolders alone decides which of them count
// as content.
struct LookupCase {
  const char* name;
  fs::path executable;
  // Relative to the folder that holds the executable, not to the executable itself: from
  // /b/build/app/island, "../../src/content" leads to /b/src/content.
  fs::path contentFromExecutable;  // as the build gave it
  // Paths are compared by their parts, so the lookup has to resolve every ".." before it asks
  // about a folder.
  std::set<fs::path> contentFolders;
  std::optional<fs::path> found;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << c.name;
}

class ContentFolderLookup : public ::testing::TestWithParam<LookupCase> {};

// The lookup takes its test for content as a function, which lets a set of paths take the place of
// a real disk.
TEST_P(ContentFolderLookup, TakesTheFirstFolderThatHoldsContent) {
  const LookupCase& c = GetParam();
  const auto found =
      findContentFolder(c.executable, c.contentFromExecutable,
                        [&](const fs::path& p) { return c.contentFolders.count(p); });
  EXPECT_EQ(found, c.found);
}

// The cases fix the order: the installed place beside bin, then the build's relative path, then
// each folder above the executable. For /c/build/default/tests/app/island_tests the build's path
// gives /c/build/content, which is not there, and the walk up then reaches /c/content. In the case
// after it, /b/content also lies on the walk, but the build's path is tried first and gives
// /b/src/content.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentFolderLookup,
    ::testing::Values(
        LookupCase{"Installed",
                   "/opt/island/bin/island",
                   "../../../content",
                   {"/opt/island/share/island/content"},
                   fs::path("/opt/island/share/island/content")},
        LookupCase{"InstalledWinsOverACheckoutAbove",
                   "/opt/island/bin/island",
                   "../../../content",
                   {"/opt/content", "/opt/island/share/island/content"},
                   fs::path("/opt/island/share/island/content")},
        LookupCase{"BuiltInsideItsCheckout",
                   "/home/a/island/build/default/app/island",
                   "../../../content",
                   {"/home/a/island/content"},
                   fs::path("/home/a/island/content")},
        // Where it was built no longer exists; where it is now has the content.
        LookupCase{"MovedCheckout",
                   "/srv/moved/build/default/app/island",
                   "../../../content",
                   {"/srv/moved/content"},
                   fs::path("/srv/moved/content")},
        LookupCase{"BuildBesideItsCheckoutMovedWithIt",
                   "/b/build/app/island",
                   "../../src/content",
                   {"/b/src/content"},
                   fs::path("/b/src/content")},
        // The build's own path leads into the tree elsewhere; the walk up still finds it.
        LookupCase{"ExecutableDeeperInTheCheckout",
                   "/c/build/default/tests/app/island_tests",
                   "../../../content",
                   {"/c/content"},
                   fs::path("/c/content")},
        LookupCase{"TheBuildsPathWinsOverAWalkUp",
                   "/b/build/app/island",
                   "../../src/content",
                   {"/b/content", "/b/src/content"},
                   fs::path("/b/src/content")},
        LookupCase{"NoContentAnywhere", "/usr/games/island", "../../../content", {}, std::nullopt},
        LookupCase{"FoldersThatAreNotOnThePathDoNotCount",
                   "/usr/games/island",
                   "",
                   {"/home/a/island/content", "/usr/share/content"},
                   std::nullopt}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// Uses a real folder, unlike the lookup above. A worlds folder is enough even when it is empty,
// and a plain file or a missing path has to give false instead of throwing.
TEST(ContentFolder, IsAFolderWithWorlds) {
  engine::test_support::TempFolder root;
  fs::create_directories(root.path() / "content/worlds");
  fs::create_directories(root.path() / "empty");
  std::ofstream(root.path() / "file") << "not a folder";
  EXPECT_TRUE(looksLikeContent(root.path() / "content"));
  EXPECT_FALSE(looksLikeContent(root.path() / "empty"));
  EXPECT_FALSE(looksLikeContent(root.path() / "file"));
  EXPECT_FALSE(looksLikeContent(root.path() / "missing"));
}

}  // namespace
}  // namespace island
