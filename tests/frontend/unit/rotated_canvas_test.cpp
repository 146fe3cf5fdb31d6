// Rotated canvas elements take the pointer where they are drawn: turned about their pivots,
// children carried along, a mirrored element turned about its own (mirrored) pivot, and an
// element seen edge-on taking nothing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace frontend {
namespace {

const glm::vec2 kScreen{400.0f, 400.0f};

glm::quat turn(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

struct ClickCounter {
  int clicks = 0;
  void onClick() { ++clicks; }
};

class RotatedCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Entity& root = world.createEntity("Canvas");
    root.addComponent<engine::Canvas>().setReferenceResolution(kScreen);
    root.addComponent<engine::RectTransform>();
    const glm::vec3 z{0, 0, 1};
    // Laid out lying across (0..200, 180..220), drawn upright at x 80..120, y 100..300.
    auto& arm = element("Arm", root, {200, 40}, {-100, 0});
    arm.transform().setLocalRotation(turn(90, z));
    // At the arm's right end as laid out, (220, 200); drawn above its top, around (100, 320).
    element("Hand", arm.entity(), {40, 40}, {120, 0}).entity().addComponent<engine::Button>();
    // A square at (300, 200) turned into a diamond.
    element("Diamond", root, {100, 100}, {100, 0}).transform().setLocalRotation(turn(45, z));
    // Turned about y until only its edge faces the screen.
    element("Card", root, {100, 40}, {100, 130}).transform().setLocalRotation(turn(90, {0, 1, 0}));
    // Mirrored, pivot on its left: laid out leftwards of (30, 140), drawn down from it.
    auto& flag = element("Flag", root, {100, 20}, {-170, -60});
    flag.setPivot({0.0f, 0.5f});
    flag.transform().setLocalScale({-1, 1, 1});
    flag.transform().setLocalRotation(turn(90, z));
    world.start();
    world.system<engine::CanvasSystem>().setScreenSize(kScreen);
  }

  engine::RectTransform& element(const char* name, engine::Entity& parent, glm::vec2 size,
                                 glm::vec2 position) {
    engine::Entity& e = world.createEntity(name, &parent);
    auto& rect = e.addComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    e.addComponent<engine::Image>();
    return rect;
  }

  engine::Time time;
  engine::World world{time, "Ui"};
};

TEST_F(RotatedCanvasTest, APressLandsOnWhatIsDrawnUnderIt) {
  struct Case {
    glm::vec2 point;
    const char* hit;  // null: nothing
  };
  const Case cases[] = {
      {{100, 150}, "Arm"},      // upright now
      {{170, 200}, nullptr},    // where the arm lay before it was turned
      {{100, 320}, "Hand"},     // carried round with the arm
      {{220, 200}, nullptr},    // where the hand would be unturned
      {{300, 200}, "Diamond"},  // its centre
      {{300, 265}, "Diamond"},  // a tip, outside the unturned square
      {{345, 245}, nullptr},    // a corner of the unturned square, outside the diamond
      {{300, 330}, nullptr},    // the card, edge-on
      {{30, 90}, "Flag"},       // hanging down from its pivot
      {{30, 190}, nullptr},     // where it would point turned about the unmirrored pivot
  };
  auto& input = world.system<engine::CanvasInput>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    const engine::Entity* hit = input.elementAt(c.point);
    if (c.hit == nullptr) {
      EXPECT_EQ(hit, nullptr) << hit->name();
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->name(), c.hit);
      EXPECT_TRUE(hit->getComponent<engine::RectTransform>()->drawnContains(c.point));
    }
  }
}

TEST_F(RotatedCanvasTest, ATapClicksATurnedButtonWhereItIsDrawnOnly) {
  auto* button = world.findFirst<engine::Button>();
  ASSERT_NE(button, nullptr);
  ClickCounter counter;
  button->onClick.subscribe(&counter, &ClickCounter::onClick);
  auto& input = world.system<engine::CanvasInput>();
  input.tap({220, 200});
  input.input(world);
  EXPECT_EQ(counter.clicks, 0) << "where it would lie unturned";
  input.tap({100, 320});
  input.input(world);
  EXPECT_EQ(counter.clicks, 1);
}

}  // namespace
}  // namespace frontend
