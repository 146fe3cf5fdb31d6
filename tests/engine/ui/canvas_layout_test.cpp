// Element rectangles from anchors, pivots and sizes on screens of different sizes, and how the
// layout pass and the entity's transform share the element's position.
#include "engine/ui/canvas_layout.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include "canvas_fixture.hpp"

namespace engine::ui_test {
namespace {

// Compares within a thousandth of a pixel, since scaled and anchored positions are rounded floats.
// The label tells which element was off.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

// One screen with the rectangles it should give, in pixels from the bottom-left corner, each as
// its min and max corner.
struct ScreenCase {
  const char* name;
  glm::vec2 screen;
  CanvasMatch match;
  // Expected pixels of: a bottom-left corner element, a top-right one, a strip stretched over
  // the lower half, and a child hung from the top-right element's centre.
  Rect corner, topRight, strip, child;
};

class CanvasLayoutTest : public CanvasFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Only defines the world. Each test loads it itself, so it can choose when the screen size is
  // set.
  void SetUp() override {
    defineWorld("ui", [](World& world) {
      Entity& canvas = addCanvas(world, "Canvas");
      addElement(canvas, "Corner", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}});
      // The pivot sits 20 left of and 40 below the canvas's top-right corner, at (1060, 1880) on
      // the reference screen. The size of 300 x 150 reaches left and down from there, to (760,
      // 1730).
      Entity& badge =
          addElement(canvas, "TopRight", {{1, 1}, {1, 1}, {1, 1}, {300, 150}, {-20, -40}});
      // Between spread anchors the size is added to the anchored span: 1080 - 100 gives a width of
      // 980, centred from 50 to 1030, and a height of 960 + 0.
      addElement(canvas, "Strip", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {0, 0}});
      // Its top-left pivot hangs from the middle of TopRight, (910, 1805), so it spans (910, 1755)
      // to (960, 1805).
      addElement(badge, "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {50, 50}, {0, 0}});
    });
  }
};

// Reference 1080 x 1920. Matched to width, a 540-wide screen halves every canvas unit; matched
// to height, a 960-high screen does.
const ScreenCase kScreens[] = {
    {"reference",
     {1080, 1920},
     CanvasMatch::width,
     {{10, 20}, {210, 120}},
     {{760, 1730}, {1060, 1880}},
     {{50, 0}, {1030, 960}},
     {{910, 1755}, {960, 1805}}},
    // Canvas 1080 x 2400 units at half a pixel each.
    {"taller, matched to width",
     {540, 1200},
     CanvasMatch::width,
     {{5, 10}, {105, 60}},
     {{380, 1105}, {530, 1180}},
     {{25, 0}, {515, 600}},
     {{455, 1117.5f}, {480, 1142.5f}}},
    // Canvas 1600 x 1920 units at half a pixel each.
    {"wider, matched to height",
     {800, 960},
     CanvasMatch::height,
     {{5, 10}, {105, 60}},
     {{640, 865}, {790, 940}},
     {{25, 0}, {775, 480}},
     {{715, 877.5f}, {740, 902.5f}}},
};

// Match and screen size are set before the frame runs. On the 540 x 1200 screen, TopRight's pivot
// is at (1060, 2360) canvas units, which at half a pixel each is (530, 1180).
TEST_P(CanvasLayoutTest, PlacesAnchoredRectanglesOnTheScreen) {
  const ScreenCase& c = GetParam();
  load("ui");
  component<Canvas>("Canvas").setMatch(c.match);
  canvases().setScreenSize(c.screen);
  frames(1);

  expectRect(rectOf("Canvas"), {{0, 0}, c.screen}, "canvas");
  expectRect(rectOf("Canvas/Corner"), c.corner, "corner");
  expectRect(rectOf("Canvas/TopRight"), c.topRight, "top right");
  expectRect(rectOf("Canvas/Strip"), c.strip, "strip");
  expectRect(rectOf("Canvas/TopRight/Child"), c.child, "child");
  // World positions of elements are screen positions of their pivots.
  const glm::vec3 pivot = entity("Canvas/TopRight").transform().position();
  EXPECT_NEAR(pivot.x, c.topRight.max.x, 1e-3f);
  EXPECT_NEAR(pivot.y, c.topRight.max.y, 1e-3f);
}

TEST_P(CanvasLayoutTest, FollowsTheScreenWhenItChangesSize) {
  const ScreenCase& c = GetParam();
  load("ui");
  component<Canvas>("Canvas").setMatch(c.match);
  // Lays the canvas out on the starting screen first, so that the next size is a real change and
  // not the first placement.
  frames(1);
  canvases().setScreenSize(c.screen);
  frames(1);

  expectRect(rectOf("Canvas/Corner"), c.corner, "corner");
  expectRect(rectOf("Canvas/TopRight"), c.topRight, "top right");
  expectRect(rectOf("Canvas/TopRight/Child"), c.child, "child");
  // The offset is in canvas units and must survive the new screen. Had layout taken its own move
  // of the transform for a move by code, it would have rewritten this value.
  EXPECT_EQ(component<RectTransform>("Canvas/TopRight").anchoredPosition(), glm::vec2(-20, -40));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                           // Test names may not hold spaces or commas, so "taller, matched to
                           // width" becomes "taller__matched_to_width".
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

class CanvasTransformTest : public CanvasFixture {
 protected:
  void SetUp() override {
    defineWorld("ui", [](World& world) {
      Entity& canvas = addCanvas(world, "Canvas");
      addElement(canvas, "Banner", {{1, 1}, {1, 1}, {1, 1}, {300, 150}, {-20, -40}});
    });
    load("ui");
  }
};

TEST_F(CanvasTransformTest, MovesOfTheTransformAreKeptAndShiftWithTheAnchors) {
  // The move below starts from the current position, so it relies on the banner having its place
  // as soon as the world is loaded.
  Transform& banner = entity("Canvas/Banner").transform();
  // As a move tween would: 100 units up in world space.
  banner.setPosition(banner.position() + glm::vec3(0, 100, 0));
  frames(1);
  expectRect(rectOf("Canvas/Banner"), {{760, 1830}, {1060, 1980}}, "moved");
  // The pass turns the move into an offset: 100 up takes y from -40 to 60, which is above the top
  // edge of the canvas.
  EXPECT_EQ(component<RectTransform>("Canvas/Banner").anchoredPosition(), glm::vec2(-20, 60));

  // Were the same move taken in again on each pass, the banner would climb further with every
  // frame.
  frames(3);
  expectRect(rectOf("Canvas/Banner"), {{760, 1830}, {1060, 1980}}, "not drifting");

  // The top anchor rises from 1920 to 2400 and the offset of 60 is kept, so the pivot lands at
  // (1060, 2460).
  canvases().setScreenSize({1080, 2400});
  frames(1);
  expectRect(rectOf("Canvas/Banner"), {{760, 2310}, {1060, 2460}}, "kept its offset");
}

// Layout writes a transform only when its value changes: a written transform counts as moved,
// and the physics world walks everything under a moved one.
TEST_F(CanvasTransformTest, SteadyLayoutsLeaveTheTransformsUnchanged) {
  // Lets the layout settle before the counts are taken, so that they do not include first-time
  // writes.
  frames(1);
  const Transform& canvas = entity("Canvas").transform();
  const Transform& banner = entity("Canvas/Banner").transform();
  const auto canvasChanges = canvas.changeCount();
  const auto bannerChanges = banner.changeCount();
  frames(3);
  EXPECT_EQ(canvas.changeCount(), canvasChanges);
  EXPECT_EQ(banner.changeCount(), bannerChanges);

  canvases().setScreenSize({1080, 2400});
  frames(1);
  EXPECT_NE(canvas.changeCount(), canvasChanges) << "a new screen places the canvas anew";
}

TEST_F(CanvasTransformTest, AnElementPlacedBeforeItsFirstLayoutStaysWhereItWasPut) {
  Entity& icon = addPanel(entity("Canvas"), "Icon", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {}});
  Entity& anchored =
      addPanel(entity("Canvas"), "Anchored", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {70, 80}});
  // Set before the pass has ever seen the element. The position must win over the empty anchored
  // one and be turned into an offset of (300, 400) from the bottom-left anchor.
  icon.transform().setPosition({300, 400, 0});
  frames(1);
  expectRect(rectOf("Canvas/Icon"), {{280, 380}, {320, 420}}, "placed by code");
  EXPECT_EQ(icon.getComponent<RectTransform>()->anchoredPosition(), glm::vec2(300, 400));
  // Nobody moved this one, so its anchors decide: 20 to each side of (70, 80).
  expectRect(rectOf("Canvas/Anchored"), {{50, 60}, {90, 100}}, "placed by anchors");
  EXPECT_TRUE(anchored.getComponent<RectTransform>()->laidOut());
}

TEST_F(CanvasTransformTest, AnElementMovedToAnotherParentKeepsItsPlaceOnScreen) {
  Entity& holder =
      addElement(entity("Canvas"), "Holder", {{0, 0}, {0, 0}, {0, 0}, {500, 500}, {50, 50}});
  frames(1);
  const Rect before = rectOf("Canvas/Banner");

  // The true asks to keep the place in the world. The offset from the new parent's top-right
  // corner, (550, 550), thus becomes (510, 1330).
  entity("Canvas/Banner").transform().setParent(&holder.transform(), true);
  frames(1);
  expectRect(rectOf("Canvas/Holder/Banner"), before, "re-parented");

  // Under Canvas the banner would rise by 480 with the top edge. The holder is anchored at the
  // bottom-left and stays put, and so does the banner.
  canvases().setScreenSize({1080, 2400});
  frames(1);
  expectRect(rectOf("Canvas/Holder/Banner"), before, "anchored to the holder at the bottom now");
}

TEST_F(CanvasTransformTest, ScaleOfAnElementScalesItsRectangleAroundThePivot) {
  // The width doubles to 600 and the height halves to 75, both measured from the pivot: 1060 - 600
  // is 460 and 1880 - 75 is 1805.
  entity("Canvas/Banner").transform().setLocalScale({2, 0.5f, 1});
  frames(1);
  // The pivot stays at the top-right corner (1060, 1880).
  expectRect(rectOf("Canvas/Banner"), {{460, 1805}, {1060, 1880}}, "scaled");
}

// Needs no runtime or screen: the world is started by hand and the layout pass is called directly.
TEST(CanvasWorldSpaceTest, LaysOutInTheCanvasPlaneAndLeavesTheCanvasTransformAlone) {
  Time time;
  World world(time, "labels");
  Entity& label = world.createEntity("Label");
  label.transform().setLocalPosition({5, 6, 7});
  auto& canvas = label.addComponent<Canvas>();
  canvas.setRenderMode(CanvasRenderMode::world);
  label.addComponent<RectTransform>().setSizeDelta({2, 0.5f});
  addElement(label, "Bar", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {}});
  world.start();
  world.system<CanvasSystem>().layout();

  EXPECT_EQ(label.transform().localPosition(), glm::vec3(5, 6, 7));
  // A world canvas is not fitted to a screen, so one canvas unit stays one unit of its plane.
  EXPECT_EQ(canvas.scaleFactor(), 1.0f);
  // The rectangle is given in the canvas's own plane, around its pivot, and does not contain the
  // (5, 6, 7) of the transform. A size of 2 x 0.5 gives 1 and 0.25 to each side.
  expectRect(label.getComponent<RectTransform>()->screenRect(), {{-1, -0.25f}, {1, 0.25f}},
             "canvas");
  // Stretched over the whole canvas, the bar has the same rectangle, although its pivot is at the
  // left edge.
  expectRect(world.findEntity("Label/Bar")->getComponent<RectTransform>()->screenRect(),
             {{-1, -0.25f}, {1, 0.25f}}, "bar");
}

}  // namespace
}  // namespace engine::ui_test
