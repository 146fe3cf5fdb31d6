// Mouse, touch and keys as the canvas and joystick take them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "frontend/input/keyboard_stick.hpp"
#include "frontend/input/pointer_event.hpp"

namespace frontend {
namespace {

// Passing this as both window and drawable size makes one point equal one pixel, so the expected
// positions differ from the event's only by the flipped y.
const glm::ivec2 kWindow{540, 960};

// Fields not set here stay zero through the empty braces. The default which of 0 stands for a real
// mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

TEST(PointerEvents, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
  EXPECT_EQ(toScreenPixels({0.0f, 0.0f}, kWindow, kWindow), glm::vec2(0.0f, 960.0f));
  EXPECT_EQ(toScreenPixels({540.0f, 960.0f}, kWindow, kWindow), glm::vec2(540.0f, 0.0f));
  // A high-density screen has twice the pixels of the window's points.
  EXPECT_EQ(toScreenPixels({100.0f, 100.0f}, kWindow, kWindow * 2), glm::vec2(200.0f, 1720.0f));
}

TEST(PointerEvents, TheLeftButtonIsPointerZeroAndMovesCountOnlyWhileItIsHeld) {
  const auto down = pointerEventOf(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kWindow, kWindow);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->phase, PointerPhase::down);
  EXPECT_EQ(down->pointer, 0);
  // SDL counts y from the top, so 20 becomes 960 - 20 = 940.
  EXPECT_EQ(down->position, glm::vec2(10.0f, 940.0f));
  EXPECT_EQ(pointerEventOf(mouseButton(SDL_MOUSEBUTTONUP, 10, 20), kWindow, kWindow)->phase,
            PointerPhase::up);
  EXPECT_FALSE(
      pointerEventOf(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), kWindow, kWindow));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 40;
  EXPECT_FALSE(pointerEventOf(move, kWindow, kWindow)) << "hovering is no drag";
  // SDL puts the held buttons in the motion event's state mask. It was zero until here, which made
  // the same move a hover.
  move.motion.state = SDL_BUTTON_LMASK;
  ASSERT_TRUE(pointerEventOf(move, kWindow, kWindow));
  EXPECT_EQ(pointerEventOf(move, kWindow, kWindow)->phase, PointerPhase::move);
}

TEST(PointerEvents, FingersAreTheirOwnPointersAndTheirMouseEchoesAreDropped) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 12345;
  // SDL gives finger positions as shares of the window: 0.5 x 540 = 270 across, and 0.25 x 960 =
  // 240 from the top, which is 720 from the bottom.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  const auto a = pointerEventOf(finger, kWindow, kWindow);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->position, glm::vec2(270.0f, 720.0f));
  // Pointer 0 belongs to the left mouse button and kKeyboardPointer to the keys. A finger sharing
  // either number could move or end a press that is not its own.
  EXPECT_NE(a->pointer, 0);
  EXPECT_NE(a->pointer, kKeyboardPointer);
  finger.tfinger.fingerId = 12346;
  EXPECT_NE(pointerEventOf(finger, kWindow, kWindow)->pointer, a->pointer);
  // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. Letting it
  // through would turn one touch into two presses.
  EXPECT_FALSE(
      pointerEventOf(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     kWindow, kWindow));
}

TEST(KeyDirection, IsAUnitVectorAndOppositeKeysCancel) {
  EXPECT_EQ(keyDirection(true, false, false, false), glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(keyDirection(false, false, true, false), glm::vec2(-1.0f, 0.0f));
  // Two keys at right angles would add up to a length of about 1.41 without normalising.
  EXPECT_NEAR(glm::length(keyDirection(true, false, false, true)), 1.0f, 1e-6f);
  EXPECT_EQ(keyDirection(true, true, true, true), glm::vec2(0.0f));
}

struct TapCounter {
  int taps = 0;
  void onTap() { ++taps; }
};

class KeyboardStickTest : public ::testing::Test {
 protected:
  KeyboardStickTest() {
    stick = &world.createEntity("Joystick").addComponent<engine::FloatingJoystick>();
    world.start();
    engine::FloatingJoystick::OnTap.subscribe(&counter, &TapCounter::onTap);
  }
  // OnTap belongs to the class and not to one joystick, so the subscription would outlive this
  // fixture, and a tap in a later test would call into a destroyed counter.
  ~KeyboardStickTest() override {
    engine::FloatingJoystick::OnTap.unsubscribe(&counter, &TapCounter::onTap);
  }

  // Members are built in the order they are declared. The world is constructed with this time
  // object, so time has to come first, as counter has to come before the taps reference.
  engine::Time time;
  engine::World world{time, "Keys"};
  engine::FloatingJoystick* stick = nullptr;
  KeyboardStick keys;
  TapCounter counter;
  const int& taps = counter.taps;
};

TEST_F(KeyboardStickTest, HeldKeysPushTheStickFullyAndLettingGoReleasesIt) {
  const glm::vec2 screen{540.0f, 960.0f};
  keys.update(world, {1.0f, 0.0f}, screen);
  EXPECT_TRUE(stick->pressedBy(kKeyboardPointer));
  // With no finger to say where the press lands, the keys press at the middle: half of 540 x 960.
  EXPECT_EQ(stick->centre(), glm::vec2(270.0f, 480.0f)) << "the middle of its area";
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  EXPECT_EQ(taps, 1) << "the key press is a press like any other";
  // Changing direction without a zero in between keeps the same press, so the stick turns but no
  // second tap is counted.
  keys.update(world, {0.0f, -1.0f}, screen);
  EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-5f);
  EXPECT_EQ(taps, 1) << "holding keys is one press";
  // A zero direction is what tells the keyboard stick that the keys were let go.
  keys.update(world, {0.0f, 0.0f}, screen);
  EXPECT_FALSE(stick->pressed());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

TEST_F(KeyboardStickTest, AStickHeldByAFingerIsLeftAlone) {
  // Pointer 3 plays the finger. It presses without dragging, so the direction is zero and any push
  // from the keys would show up below.
  stick->press(3, {100.0f, 100.0f});
  keys.update(world, {1.0f, 0.0f}, {540.0f, 960.0f});
  EXPECT_TRUE(stick->pressedBy(3));
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  // The keys never took the stick, so their release must not end a press owned by another pointer.
  keys.update(world, {0.0f, 0.0f}, {540.0f, 960.0f});
  EXPECT_TRUE(stick->pressedBy(3)) << "releasing the keys does not lift the finger";
}

}  // namespace
}  // namespace frontend
