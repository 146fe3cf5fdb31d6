// The floating stick: where it appears, what it outputs while dragged, and when it lets go.
#include "engine/ui/floating_joystick.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "canvas_fixture.hpp"

namespace engine::ui_test {
namespace {

// The stick's area is the lower half of a 1080 x 1920 screen; handle range 100, dead zone 0.1.
class FloatingJoystickTest : public CanvasFixture {
 protected:
  // On the 1080 x 1920 screen the stick's area spans x 0 to 1080 and y 0 to 960, so this point is
  // well inside it.
  static constexpr glm::vec2 kDown{300, 400};

  // The anchors alone span the area, from (0, 0) to (1, 0.5) of the canvas.
  void SetUp() override {
    defineWorld("ui", [](World& world) {
      Entity& hud = addCanvas(world, "Hud");
      auto& stick = addElement(hud, "Stick", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}})
                        .addComponent<FloatingJoystick>();
      stick.setHandleRange(100.0f);
      stick.setDeadZone(0.1f);
    });
    load("ui");
  }

  FloatingJoystick& stick() { return component<FloatingJoystick>("Hud/Stick"); }
};

// Finger 3 rather than 0 shows that the stick keeps the id of the finger that pressed it. With no
// move yet, handle and centre coincide, so the direction is zero.
TEST_F(FloatingJoystickTest, AppearsWhereTheFingerGoesDownInsideItsArea) {
  TapCounter taps;
  input().pointerDown(3, kDown);
  frames(1);

  EXPECT_TRUE(stick().pressedBy(3));
  EXPECT_EQ(stick().centre(), kDown);
  EXPECT_EQ(stick().handlePosition(), kDown);
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f));
  EXPECT_EQ(taps.taps, 1);
}

// The area ends at y = 960, so a press at y = 1500 misses it. The later move must not wake the
// stick either.
TEST_F(FloatingJoystickTest, IgnoresPressesOutsideItsArea) {
  TapCounter taps;
  input().pointerDown(0, {300, 1500});
  input().pointerMove(0, {400, 1500});
  frames(1);
  EXPECT_FALSE(stick().pressed());
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f));
  EXPECT_EQ(taps.taps, 0);
}

struct DragCase {
  const char* what;
  glm::vec2 offset;  // pixels from where the finger went down
  // The offset divided by the handle range of 100, cut to length 1, or zero when that length is
  // within the dead zone.
  glm::vec2 direction;
};

class JoystickDragTest : public FloatingJoystickTest,
                         public ::testing::WithParamInterface<DragCase> {};

// An offset of (300, 300) is (3, 3) in handle ranges; scaled back to length 1, each axis is the
// square root of one half, about 0.707.
const float kDiagonal = std::sqrt(0.5f);
// The last two rows bracket the dead zone of 0.1: (6, -6) has length 8.5, so 0.085 gives zero,
// while (11, 0) gives 0.11 unchanged, with no rescaling from the edge of the zone.
const DragCase kDrags[] = {
    {"half way right", {50, 0}, {0.5f, 0}},
    {"most of the way down", {0, -80}, {0, -0.8f}},
    {"past the range: clamped to length 1", {0, -250}, {0, -1}},
    {"diagonal past the range: length 1, not a corner", {300, 300}, {kDiagonal, kDiagonal}},
    {"inside the dead zone", {6, -6}, {0, 0}},
    {"just outside the dead zone", {11, 0}, {0.11f, 0}},
};

TEST_P(JoystickDragTest, OutputsTheOffsetOverTheRangeClampedByLength) {
  const DragCase& c = GetParam();
  input().pointerDown(0, kDown);
  input().pointerMove(0, kDown + c.offset);
  frames(1);

  EXPECT_NEAR(stick().Horizontal(), c.direction.x, 1e-6f);
  EXPECT_NEAR(stick().Vertical(), c.direction.y, 1e-6f);
  // Cutting to length 1 can round slightly above it, hence the tolerance.
  EXPECT_LE(glm::length(stick().Direction()), 1.0f + 1e-6f);
  // The handle follows the finger up to the range, dead zone or not.
  const glm::vec2 handle = stick().handlePosition() - kDown;
  EXPECT_LE(glm::length(handle), 100.0f + 1e-3f);
  // Past the range the handle stops short of the finger, so only the bound above applies to those
  // rows.
  if (glm::length(c.offset) <= 100.0f) {
    EXPECT_NEAR(handle.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(handle.y, c.offset.y, 1e-3f);
  }
}

// Test names may hold only letters, digits and underscores, so the index names each case instead
// of its descriptive text.
INSTANTIATE_TEST_SUITE_P(Drags, JoystickDragTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A 540 wide screen is half the 1080 reference, so the range of 100 becomes 50 pixels and a 25
// pixel drag gives 0.5.
TEST_F(FloatingJoystickTest, TheHandleRangeScalesWithTheCanvas) {
  canvases().setScreenSize({540, 960});
  // This frame runs between the resize and the press, so the press meets a canvas that has had a
  // frame at the new size.
  frames(1);
  input().pointerDown(0, {100, 100});
  input().pointerMove(0, {125, 100});
  frames(1);
  EXPECT_FLOAT_EQ(stick().handleRangePixels(), 50.0f);
  EXPECT_FLOAT_EQ(stick().Horizontal(), 0.5f);
}

// The offset (30, 40) gives (0.3, 0.4). Dropping the vertical part leaves 0.3 as it was, not
// stretched to the full drag length of 0.5.
TEST_F(FloatingJoystickTest, AnAxisOptionDropsTheOtherAxis) {
  stick().setAxes(JoystickAxes::horizontal);
  input().pointerDown(0, kDown);
  input().pointerMove(0, kDown + glm::vec2(30, 40));
  frames(1);
  EXPECT_FLOAT_EQ(stick().Horizontal(), 0.3f);
  EXPECT_EQ(stick().Vertical(), 0.0f);
}

TEST_F(FloatingJoystickTest, ReleasingResetsTheOutput) {
  input().pointerDown(0, kDown);
  input().pointerMove(0, kDown + glm::vec2(80, 0));
  frames(1);
  // Without a real deflection first, the zero checked after the release would prove nothing.
  ASSERT_GT(stick().Horizontal(), 0.5f);

  input().pointerUp(0, kDown + glm::vec2(80, 0));
  frames(1);
  EXPECT_FALSE(stick().pressed());
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f));

  input().pointerMove(0, kDown + glm::vec2(-80, 0));
  frames(1);
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f)) << "a finger that let go steers nothing";
}

TEST_F(FloatingJoystickTest, DeactivatingWhileHeldResetsItAndForgetsTheFinger) {
  input().pointerDown(0, kDown);
  input().pointerMove(0, kDown + glm::vec2(0, 80));
  frames(1);
  ASSERT_TRUE(stick().pressed());

  entity("Hud/Stick").setActive(false);
  // No frame runs between deactivating and these checks, so setActive itself has to reset the
  // stick.
  EXPECT_FALSE(stick().pressed());
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f));

  entity("Hud/Stick").setActive(true);
  // The finger was never lifted, yet its move after reactivation must not resume the old drag; no
  // new press has been made.
  input().pointerMove(0, kDown + glm::vec2(0, -80));
  frames(1);
  EXPECT_FALSE(stick().pressed());
  EXPECT_EQ(stick().Direction(), glm::vec2(0.0f));
}

// All these events are handled in one frame. The tap and finger 0's press count one each; finger 1
// also lands inside the area but adds no tap while the stick is held.
TEST_F(FloatingJoystickTest, EveryPressTapsAndASecondFingerDoesNotTakeTheStick) {
  TapCounter taps;
  input().tap(kDown);
  input().pointerDown(0, kDown);
  input().pointerDown(1, {800, 200});
  input().pointerMove(1, {900, 200});
  input().pointerMove(0, kDown + glm::vec2(0, 50));
  frames(1);

  EXPECT_EQ(taps.taps, 2);
  EXPECT_TRUE(stick().pressedBy(0));
  EXPECT_EQ(stick().centre(), kDown);
  EXPECT_NEAR(stick().Vertical(), 0.5f, 1e-6f);
  // Finger 1 moved 100 pixels to the right, a full range, so any influence from it would show
  // here.
  EXPECT_EQ(stick().Horizontal(), 0.0f);
}

// A time scale of zero stops game time, so the output must depend on the pointer alone: -40 / 100
// = -0.4.
TEST_F(FloatingJoystickTest, WorksWhileGameTimeStandsStill) {
  runtime.time().setTimeScale(0.0f);
  input().pointerDown(0, kDown);
  input().pointerMove(0, kDown + glm::vec2(-40, 0));
  frames(1);
  EXPECT_FLOAT_EQ(stick().Horizontal(), -0.4f);
}

// The front end draws and steers the stick the input system names, without searching the world:
// the first made of the live ones.
TEST_F(FloatingJoystickTest, TheInputNamesTheFirstMadeOfTheLiveSticks) {
  EXPECT_EQ(input().joystick(), &stick());
  Entity& hud = entity("Hud");
  auto& later = addElement(hud, "Later", {}).addComponent<FloatingJoystick>();
  EXPECT_EQ(input().joystick(), &stick()) << "made later";

  entity("Hud/Stick").setActive(false);
  // The answer changes without a frame in between, as soon as the first stick is deactivated.
  EXPECT_EQ(input().joystick(), &later);
  entity("Hud/Stick").setActive(true);
  EXPECT_EQ(input().joystick(), &stick()) << "first made, whatever the order they went live";

  entity("Hud/Stick").destroy();
  // With one stick destroyed and the other disabled, no live stick remains, and the input must
  // then give null.
  later.setEnabled(false);
  frames(1);
  EXPECT_EQ(input().joystick(), nullptr);
}

}  // namespace
}  // namespace engine::ui_test
