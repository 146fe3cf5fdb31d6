// Pointer picking on world-space canvases through the main camera: the ray meets each canvas's
// plane wherever its root puts it, the nearest hit wins over drawing order, and canvases behind
// the camera, groups that let the pointer through and graphics that take no pointer are skipped.
#include "engine/ui/world_canvas_pick.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "canvas_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine::ui_test {
namespace {

// The camera sees 90 degrees on a square screen: a point at depth d shows at
// 400 * (1 + world / d) pixels on both axes.
constexpr glm::vec2 kScreen{800.0f, 800.0f};

Entity& addWorldCanvas(World& w, std::string name, glm::vec3 position, glm::vec2 size,
                       int sortingOrder = 0) {
  Entity& root = addCanvas(w, std::move(name), sortingOrder);
  root.getComponent<Canvas>()->setRenderMode(CanvasRenderMode::world);
  root.getComponent<RectTransform>()->setSizeDelta(size);
  root.transform().setLocalPosition(position);
  return root;
}

class WorldCanvasPickTest : public CanvasFixture {
 protected:
  WorldCanvasPickTest() {
    defineWorld("Field", [this](World& w) {
      camera = &w.createEntity("Camera").addComponent<Camera>();
      camera->setMain(true);
      camera->setFieldOfView(90.0f);

      // x in [-10, 10], y in [-4, 4] at depth 10: screen [0, 800] x [240, 560].
      Entity& far = addWorldCanvas(w, "Far", {0, 0, 10}, {20, 8}, 5);
      addPanel(far, "Back", {.size = {20, 8}});
      addPanel(far, "Button", {.size = {2, 2}, .position = {5, 0}});  // screen x [560, 640]

      // Nearer, though drawn first: screen [320, 480] around the centre.
      Entity& nearer = addWorldCanvas(w, "Near", {0, 0, 5}, {4, 4}, -1);
      Entity& label = addPanel(nearer, "Label", {.size = {2, 2}});
      addPanel(label, "Caption", {.size = {2, 2}}).getComponent<Image>()->setRaycastTarget(false);

      // Over the whole view, but it lets the pointer through.
      Entity& ghost = addWorldCanvas(w, "Ghost", {0, 0, 3}, {6, 6});
      addPanel(ghost, "Veil", {.size = {6, 6}});
      ghost.addComponent<CanvasGroup>().setBlocksRaycasts(false);

      // Turned to show its back and doubled: its local +x is world -x. The mark sits at world
      // x in [-3, -1], y in [5, 7], depth 10: screen x [280, 360], y [600, 680].
      Entity& turned = addWorldCanvas(w, "Turned", {0, 6, 10}, {4, 2});
      turned.transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
      turned.transform().setLocalScale(glm::vec3(2.0f));
      addPanel(turned, "Mark", {.size = {1, 1}, .position = {1, 0}});

      // Behind the camera, covering everything it would if the ray ran both ways.
      Entity& behind = addWorldCanvas(w, "Behind", {0, 0, -5}, {100, 100});
      addPanel(behind, "Wall", {.size = {100, 100}});

      // A screen-space canvas is not this pick's business.
      addPanel(addCanvas(w, "Hud"), "Cover", {.anchorMin = {0, 0}, .anchorMax = {1, 1}});
    });
    load("Field");
    canvases().setScreenSize(kScreen);
    canvases().layout();
  }

  std::string pick(glm::vec2 point) {
    Entity* hit = pickWorldCanvases(world(), canvases(), point);
    return hit != nullptr ? hit->path() : "(none)";
  }

  Camera* camera = nullptr;
};

struct PickCase {
  glm::vec2 point;
  const char* expected;
  const char* why;
};

TEST_F(WorldCanvasPickTest, TheNearestElementUnderThePointerTakesIt) {
  const PickCase cases[] = {
      {{600, 400}, "Far/Button", "a child over its parent; the letting-through veil is skipped"},
      {{400, 400}, "Near/Label", "nearer wins over drawn later; the caption takes no pointer"},
      {{200, 400}, "Far/Back", "only the far canvas is there"},
      {{320, 640}, "Turned/Mark", "the turned, scaled plane is unturned and unscaled"},
      {{480, 640}, "(none)", "the mirror place of the mark holds nothing"},
      {{400, 780}, "(none)", "nothing in front of the camera there"},
  };
  for (const PickCase& c : cases) {
    EXPECT_EQ(pick(c.point), c.expected)
        << "at " << c.point.x << ", " << c.point.y << ": " << c.why;
  }
}

TEST_F(WorldCanvasPickTest, FollowsTheCameraAndNeedsAMainOne) {
  camera->transform().setLocalPosition({5, 0, 0});
  EXPECT_EQ(pick({400, 400}), "Far/Button") << "straight ahead now";
  EXPECT_EQ(pick({40, 400}), "Near/Label") << "now at the left edge";

  camera->transform().setLocalPosition({0, 0, 0});
  camera->transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  EXPECT_EQ(pick({400, 400}), "Behind/Wall") << "turned round, it faces the other way";

  camera->setMain(false);
  EXPECT_EQ(pick({400, 400}), "(none)");
}

}  // namespace
}  // namespace engine::ui_test
