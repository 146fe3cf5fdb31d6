// The game itself in a window, as `--screenshot FILE --frames N` runs it: the tutorial world and
// the open world each give a picture of the requested size that is not one flat colour and whose
// canvas shows text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop_runner.hpp"
#include "gui/support/picture.hpp"

namespace frontend::testing {
namespace {

const glm::ivec2 kSize{540, 960};
constexpr int kFrames = 90;

class GameWorldWindow : public ::testing::TestWithParam<const char*> {
 protected:
  Picture shoot(const std::string& suffix, bool hideText) {
    const std::string world = GetParam();
    const auto folder = outputFolder();
    island::DesktopOptions options;
    // ISLAND_GUI_CONTENT points the test at another content folder (a checkout's, say).
    const char* content = std::getenv("ISLAND_GUI_CONTENT");
    options.app.contentDir = content != nullptr && *content != '\0' ? content : ISLAND_CONTENT_DIR;
    options.app.dataDir = folder / ("data-" + world + suffix);
    options.app.startWorld = world;
    options.app.clearData = true;
    options.windowSize = kSize;
    options.screenshot = folder / (world + suffix + ".png");
    options.frames = kFrames;
    options.hideCanvasText = hideText;
    EXPECT_EQ(island::runDesktop(options), 0);
    return Picture::load(options.screenshot);
  }
};

TEST_P(GameWorldWindow, ShowsTheWorldWithCanvasText) {
  const Picture picture = shoot("", false);
  ASSERT_EQ(picture.width, kSize.x);
  ASSERT_EQ(picture.height, kSize.y);
  EXPECT_GT(picture.distinctColours(), 16u) << "not one flat colour";
  // The same run without canvas text: whatever differs is text the canvas drew.
  const Picture withoutText = shoot("-no-text", true);
  const Difference d = difference(picture, withoutText, {{{0.0f, 0.0f}, glm::vec2(kSize)}});
  EXPECT_GT(d.total, 100u) << "no canvas text on screen";
}

INSTANTIATE_TEST_SUITE_P(Worlds, GameWorldWindow, ::testing::Values("Tutorial", "Island"));

}  // namespace
}  // namespace frontend::testing

namespace frontend::testing {
namespace {

TEST(WindowSizeOption, ReadsWidthByHeightAndRefusesAnythingElse) {
  EXPECT_EQ(island::parseWindowSize("540x960"), glm::ivec2(540, 960));
  EXPECT_EQ(island::parseWindowSize("1920X1080"), glm::ivec2(1920, 1080));
  for (const char* bad :
       {"", "540", "x960", "540x", "540x960x2", "-5x10", "0x10", "5 x10", "99999x10", "axb"}) {
    EXPECT_FALSE(island::parseWindowSize(bad).has_value()) << "'" << bad << "'";
  }
}

}  // namespace
}  // namespace frontend::testing
