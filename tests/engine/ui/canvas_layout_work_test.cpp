// How much the layout pass does: nothing on a steady screen, the changed element with what hangs
// under it after a change, the whole canvas after a new screen or new canvas settings, and the
// results of those partial passes are the ones a full pass would give.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "canvas_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui_test {
namespace {

// Hud > Row0 (a group) > Icon0, Label0 (stretched over the row)
//     > Row1 (a text) > Icon1, Badge1
//     > Row2 (hidden) > Icon2
// Seven elements are live, counting the canvas. Besides, a label over a unit: a world-space
// canvas with a bar.
void buildHud(World& world) {
  Entity& label = world.createEntity("Label");
  label.transform().setLocalPosition({5, 2, 7});
  label.addComponent<Canvas>().setRenderMode(CanvasRenderMode::world);
  label.addComponent<RectTransform>().setSizeDelta({2, 0.5f});
  label.addComponent<CanvasGroup>();
  addElement(label, "Bar", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {}});

  Entity& hud = addCanvas(world, "Hud");
  Entity& row0 = addElement(hud, "Row0", {{0, 1}, {0, 1}, {0, 1}, {400, 100}, {20, -20}});
  row0.addComponent<CanvasGroup>();
  addPanel(row0, "Icon0", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {80, 80}, {10, 0}});
  addElement(row0, "Label0", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {50, 0}});
  Entity& row1 = addElement(hud, "Row1", {{0, 1}, {0, 1}, {0, 1}, {400, 100}, {20, -140}});
  row1.addComponent<Text>().setText("7");
  addPanel(row1, "Icon1", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {80, 80}, {10, 0}});
  addElement(row1, "Badge1", {{1, 1}, {1, 1}, {1, 1}, {30, 30}, {}});
  Entity& row2 = addElement(hud, "Row2", {{0, 1}, {0, 1}, {0, 1}, {400, 100}, {20, -260}});
  addPanel(row2, "Icon2", {});
  row2.setActive(false);
}

class LayoutWork : public CanvasFixture {
 protected:
  void SetUp() override {
    defineWorld("hud", buildHud);
    defineWorld("elsewhere", [](World& world) { world.createEntity("Ground"); });
    load("hud");
    frames(1);
  }

  // Elements placed by the layout passes of the next frame.
  std::size_t laidOutInAFrame() {
    const std::size_t before = canvases().elementsLaidOut();
    frames(1);
    return canvases().elementsLaidOut() - before;
  }
};

// What a change reaches: the world's elements by path and its canvas system.
struct Hud {
  World& world;
  CanvasSystem& canvases;

  Entity& entity(std::string_view path) const { return *world.findEntity(path); }
  template <class T>
  T& component(std::string_view path) const {
    return *entity(path).getComponent<T>();
  }
};

struct WorkCase {
  const char* name;
  std::function<void(const Hud&)> change;
  std::size_t laidOut;
};

void PrintTo(const WorkCase& c, std::ostream* os) {
  *os << c.name;
}

class LayoutWorkTest : public LayoutWork, public ::testing::WithParamInterface<WorkCase> {};

const WorkCase kWork[] = {
    {"nothing changed", [](const Hud&) {}, 0},
    {"the same text again", [](const Hud& t) { t.component<Text>("Hud/Row1").setText("7"); }, 0},
    {"a text changed: its row and what hangs under it",
     [](const Hud& t) { t.component<Text>("Hud/Row1").setText("8"); }, 3},
    {"an icon moved by code",
     [](const Hud& t) {
       t.entity("Hud/Row0/Icon0").transform().setLocalPosition({5, 5, 0});
     },
     1},
    {"an icon scaled by a tween",
     [](const Hud& t) {
       t.entity("Hud/Row1/Icon1").transform().setLocalScale({1.2f, 1.2f, 1});
     },
     1},
    {"a row resized",
     [](const Hud& t) {
       t.component<RectTransform>("Hud/Row0").setSizeDelta({500, 100});
     },
     3},
    {"a group faded: its alphas change, nothing is placed",
     [](const Hud& t) { t.component<CanvasGroup>("Hud/Row0").setAlpha(0.5f); }, 0},
    {"a group faded while an icon in it moved: the icon only",
     [](const Hud& t) {
       t.component<CanvasGroup>("Hud/Row0").setAlpha(0.5f);
       t.entity("Hud/Row0/Icon0").transform().setLocalPosition({5, 5, 0});
     },
     1},
    {"a label's own group faded",
     [](const Hud& t) { t.component<CanvasGroup>("Label").setAlpha(0.5f); }, 0},
    {"a new sprite", [](const Hud& t) { t.component<Image>("Hud/Row1/Icon1").setSprite("coin"); },
     1},
    {"a row shown", [](const Hud& t) { t.entity("Hud/Row2").setActive(true); }, 2},
    {"an element made", [](const Hud& t) { addPanel(t.entity("Hud/Row1"), "New", {}); }, 1},
    {"the screen canvas moved by code: the pass puts it back",
     [](const Hud& t) {
       t.entity("Hud").transform().setPosition({5, 5, 0});
     },
     7},
    {"the label turned to the camera: its placement only places the plane",
     [](const Hud& t) {
       t.entity("Label").transform().setEulerAngles({0, 90, 0});
     },
     0},
    {"the label's bar resized",
     [](const Hud& t) {
       t.component<RectTransform>("Label/Bar").setSizeDelta({-0.5f, 0});
     },
     1},
    {"a new screen: the screen canvas only",
     [](const Hud& t) {
       t.canvases.setScreenSize({720, 1280});
     },
     7},
    {"the same screen again",
     [](const Hud& t) { t.canvases.setScreenSize(CanvasSystem::kDefaultScreen); }, 0},
    {"the canvas fitted to the other side",
     [](const Hud& t) { t.component<Canvas>("Hud").setMatch(CanvasMatch::height); }, 7},
};

TEST_P(LayoutWorkTest, LaysOutWhatChangedOnceAndThenNothing) {
  GetParam().change(Hud{world(), canvases()});
  EXPECT_EQ(laidOutInAFrame(), GetParam().laidOut) << "the frame of the change";
  EXPECT_EQ(laidOutInAFrame(), 0u) << "the frame after";
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutWorkTest, ::testing::ValuesIn(kWork),
                         [](const auto& info) { return std::to_string(info.index); });

// Partial passes start from what the untouched elements handed down last time; these are the
// places a full pass gives.
TEST_F(LayoutWork, APartialPassPlacesLikeAFullOne) {
  component<RectTransform>("Hud/Row0").setSizeDelta({600, 100});
  component<CanvasGroup>("Hud/Row0").setAlpha(0.5f);
  entity("Hud/Row1/Icon1").transform().setLocalPosition({40, -50, 0});
  frames(1);

  // Row0's top-left pivot is at (20, 1900) on the 1080 x 1920 reference screen; the label is
  // 100 narrower than the row and 50 right of its middle.
  const Rect label = rectOf("Hud/Row0/Label0");
  EXPECT_EQ(label.min, glm::vec2(120, 1800)) << "stretched over the wider row";
  EXPECT_EQ(label.max, glm::vec2(620, 1900));
  EXPECT_EQ(component<RectTransform>("Hud/Row0/Icon0").groupAlpha(), 0.5f);
  EXPECT_EQ(component<RectTransform>("Hud/Row1").groupAlpha(), 1.0f) << "outside the group";
  // Row1's pivot is at (20, 1780): the icon's left edge is 40 in, its middle 50 down.
  const Rect icon = rectOf("Hud/Row1/Icon1");
  EXPECT_EQ(icon.min, glm::vec2(60, 1690));
  EXPECT_EQ(icon.max, glm::vec2(140, 1770));
}

// A fade reaches the whole subtree's alphas and buttons without placing anything, on a canvas's
// root as on an element, and in the frame of the fade.
TEST_F(LayoutWork, AFadeReachesEveryAlphaBelowItAtOnce) {
  component<CanvasGroup>("Label").setAlpha(0.25f);
  component<CanvasGroup>("Hud/Row0").setAlpha(0.5f);
  component<CanvasGroup>("Hud/Row0").setInteractable(false);
  entity("Hud/Row0/Icon0").transform().setLocalPosition({30, 0, 0});
  frames(1);
  EXPECT_EQ(component<RectTransform>("Label").groupAlpha(), 0.25f);
  EXPECT_EQ(component<RectTransform>("Label/Bar").groupAlpha(), 0.25f);
  EXPECT_EQ(component<RectTransform>("Hud/Row0").groupAlpha(), 0.5f);
  EXPECT_EQ(component<RectTransform>("Hud/Row0/Label0").groupAlpha(), 0.5f);
  EXPECT_EQ(component<RectTransform>("Hud/Row0/Icon0").groupAlpha(), 0.5f) << "moved and faded";
  EXPECT_EQ(rectOf("Hud/Row0/Icon0").min.x, 50.0f) << "the row's left edge is at 20";
  EXPECT_EQ(component<RectTransform>("Hud/Row1").groupAlpha(), 1.0f) << "outside the group";

  // Back to opaque: the frame handed down holds the new state, so a later placement below keeps it.
  component<CanvasGroup>("Hud/Row0").setAlpha(1.0f);
  frames(1);
  component<RectTransform>("Hud/Row0/Label0").setSizeDelta({-50, 0});
  frames(1);
  EXPECT_EQ(component<RectTransform>("Hud/Row0/Label0").groupAlpha(), 1.0f);
  EXPECT_EQ(component<RectTransform>("Hud/Row0/Icon0").groupAlpha(), 1.0f);
}

// A canvas inside another is laid out as part of it; moved out to the world's root it is a
// canvas of its own, fitted to the screen.
TEST_F(LayoutWork, ACanvasMovedOutOfAnotherIsFittedToTheScreen) {
  Entity& inner = addElement(entity("Hud"), "Inner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200}});
  inner.addComponent<Canvas>();
  frames(1);
  EXPECT_EQ(rectOf("Hud/Inner").size(), glm::vec2(200, 200));

  inner.transform().setParent(nullptr);
  frames(1);
  EXPECT_EQ(rectOf("Inner").min, glm::vec2(0, 0));
  EXPECT_EQ(rectOf("Inner").max, CanvasSystem::kDefaultScreen);
}

// A kept canvas is followed in the world it is carried into as in its own.
TEST_F(LayoutWork, AKeptCanvasIsFollowedInTheNextWorld) {
  entity("Hud").keepAcrossLoads();
  load("elsewhere");
  frames(1);
  EXPECT_EQ(laidOutInAFrame(), 0u) << "settled in the new world";

  entity("Hud/Row0/Icon0").transform().setLocalPosition({30, 0, 0});
  component<Text>("Hud/Row1").setText("9");
  EXPECT_EQ(laidOutInAFrame(), 4u);
  EXPECT_EQ(rectOf("Hud/Row0/Icon0").min.x, 50.0f) << "the row's left edge is at 20";
}

}  // namespace
}  // namespace engine::ui_test
