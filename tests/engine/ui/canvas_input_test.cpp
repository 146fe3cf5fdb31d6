// Presses reaching the topmost element, blocking, clicks that need a press and a release on the
// same usable button, and input while game time stands still.
#include "engine/ui/canvas_input.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include "canvas_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/toggle.hpp"

namespace engine::ui_test {
namespace {

// Two buttons in the middle of the screen over a joystick that takes the whole screen, and a
// second canvas drawn over the first with a shade that covers the screen (hidden at first).
//   Play:  pixels (440, 860) to (640, 1060)
//   Quit:  pixels (800, 860) to (1000, 1060)
class CanvasInputTest : public CanvasFixture {
 protected:
  // These points assume the 1080 x 1920 screen, with y growing upwards. Each button point is the
  // middle of its 200 x 200 button.
  static constexpr glm::vec2 kOnPlay{540, 960};
  static constexpr glm::vec2 kOnQuit{900, 960};
  // Outside both buttons, yet still inside Stick, which is stretched over the whole screen.
  static constexpr glm::vec2 kOnNothing{200, 1500};
  static constexpr glm::vec2 kOnStick{540, 300};

  void SetUp() override {
    defineWorld("ui", [](World& world) {
      Entity& hud = addCanvas(world, "Hud");
      Entity& play = addPanel(hud, "Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}});
      play.addComponent<Button>();
      play.addComponent<ClickCounter>();
      Entity& quit =
          addPanel(hud, "Quit", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {360, 0}});
      quit.addComponent<Button>();
      // Anchors from corner to corner with a zero size make it exactly as large as the canvas. It
      // starts inactive, as otherwise it would cover the buttons in every test.
      addPanel(hud, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}}).setActive(false);
      // Stick comes after the buttons but has no image, so it does not cover them as Backdrop does
      // once shown.
      addElement(hud, "Stick", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}})
          .addComponent<FloatingJoystick>();

      Entity& windows = addCanvas(world, "Windows", 10);
      addPanel(windows, "Shade", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}}).setActive(false);
    });
    load("ui");
    // Components can be looked up only once the world is loaded. This subscription is made in
    // code; listeners added with addListener are a separate set that runs before it.
    play().onClick.subscribe(&counter(), &ClickCounter::count);
  }

  Button& play() { return component<Button>("Hud/Play"); }
  ClickCounter& counter() { return component<ClickCounter>("Hud/Play"); }
  FloatingJoystick& stick() { return component<FloatingJoystick>("Hud/Stick"); }
};

TEST_F(CanvasInputTest, APressAndReleaseOnAButtonClicksIt) {
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 1);
  EXPECT_FALSE(stick().pressed()) << "the button took the press";
}

TEST_F(CanvasInputTest, AShadeOverTheScreenBlocksTheButtonAndTheJoystick) {
  // Subscribed before the presses, so a tap that slipped through to the joystick would be counted.
  TapCounter taps;
  entity("Windows/Shade").setActive(true);

  tapAndStep(kOnPlay);
  // A second pointer goes down and is never released, so a joystick that had received it would
  // still be pressed when checked.
  input().pointerDown(1, kOnStick);
  frames(1);

  EXPECT_EQ(counter().clicks, 0);
  EXPECT_FALSE(stick().pressed());
  EXPECT_EQ(taps.taps, 0);
  EXPECT_EQ(input().elementAt(kOnPlay), &entity("Windows/Shade"));
}

TEST_F(CanvasInputTest, ALaterSiblingIsOnTopOfAnEarlierOne) {
  // Same canvas, drawn after the button: covers it.
  entity("Hud/Backdrop").setActive(true);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 0);
  EXPECT_EQ(input().elementAt(kOnPlay), &entity("Hud/Backdrop"));
}

// Windows is made after Hud and starts at order 10. At -1 it falls below Hud's 0, so its shade no
// longer covers Play although it is active.
TEST_F(CanvasInputTest, TheHigherSortingOrderWinsWhateverTheCreationOrder) {
  entity("Windows/Shade").setActive(true);
  component<Canvas>("Windows").setSortingOrder(-1);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 1);
}

// The three ways to let a press through are tried one at a time, each with the others put back to
// blocking. The clicks add up, so every step expects one more than the last.
TEST_F(CanvasInputTest, WhatDoesNotTakeThePointerLetsItThrough) {
  Entity& shade = entity("Windows/Shade");
  shade.setActive(true);
  auto& group = shade.addComponent<CanvasGroup>();

  group.setBlocksRaycasts(false);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 1) << "a group that does not block";

  // The group blocks again, which leaves the raycast flag of the image as the only reason for the
  // press to pass.
  group.setBlocksRaycasts(true);
  shade.getComponent<Image>()->setRaycastTarget(false);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 2) << "an image that is not a raycast target";

  // The image is a raycast target again, so here only its being disabled lets the press through.
  shade.getComponent<Image>()->setEnabled(false);
  shade.getComponent<Image>()->setRaycastTarget(true);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 3) << "a disabled image";
}

TEST_F(CanvasInputTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  // Quit gets a counter of its own. The sum checked below is zero only if neither button was
  // clicked, whichever end of the gesture it saw.
  ClickCounter& quitClicks = entity("Hud/Quit").addComponent<ClickCounter>();
  component<Button>("Hud/Quit").onClick.subscribe(&quitClicks, &ClickCounter::count);
  struct Case {
    const char* what;
    glm::vec2 down, up;
  };
  for (const Case& c : {Case{"released on the other button", kOnPlay, kOnQuit},
                        Case{"pressed on the other button", kOnQuit, kOnPlay},
                        Case{"released over nothing", kOnPlay, kOnNothing},
                        Case{"pressed over nothing", kOnNothing, kOnPlay}}) {
    // Press and release are both sent before a single frame runs, so the click has to be decided
    // from their order and places, not from the state at the end of a frame.
    input().pointerDown(0, c.down);
    input().pointerUp(0, c.up);
    frames(1);
    EXPECT_EQ(counter().clicks + quitClicks.clicks, 0) << c.what;
  }

  input().pointerDown(0, kOnPlay);
  // Only the ends of the gesture decide: passing over Quit while held neither cancels the click on
  // Play nor clicks Quit.
  input().pointerMove(0, kOnQuit);
  input().pointerUp(0, kOnPlay);
  frames(1);
  EXPECT_EQ(counter().clicks, 1) << "wandered off and came back";
}

TEST_F(CanvasInputTest, OnlyAnInteractableButtonClicks) {
  play().setInteractable(false);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 0);
  EXPECT_FALSE(stick().pressed()) << "a button that cannot be used still blocks";

  // A frame runs between press and release here, so that the press is handled while the button is
  // on and the release while it is off.
  play().setInteractable(true);
  input().pointerDown(0, kOnPlay);
  frames(1);
  play().setInteractable(false);
  input().pointerUp(0, kOnPlay);
  frames(1);
  EXPECT_EQ(counter().clicks, 0) << "turned off between press and release";

  // The button is still off from the step before, so this press lands on a button that cannot be
  // used. Turning it on before the release must not make up for that.
  input().pointerDown(0, kOnPlay);
  frames(1);
  play().setInteractable(true);
  input().pointerUp(0, kOnPlay);
  frames(1);
  EXPECT_EQ(counter().clicks, 0) << "turned on between press and release";

  entity("Hud").addComponent<CanvasGroup>().setInteractable(false);
  // The button's own flag is on again, so the group on Hud is all that stops the click.
  play().setInteractable(true);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 0) << "inside a group that is not interactable";
}

TEST_F(CanvasInputTest, APressOnAChildOfTheButtonReachesTheButton) {
  // Centred in Play, the label covers (515, 935) to (565, 985) and so lies over the point tapped.
  // It is the element hit, but has no button itself, and the click goes to its parent.
  addPanel(entity("Hud/Play"), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}});
  tapAndStep(kOnPlay);
  EXPECT_EQ(input().elementAt(kOnPlay), &entity("Hud/Play/Label"));
  EXPECT_EQ(counter().clicks, 1);
}

TEST_F(CanvasInputTest, ClicksWorkWhileGameTimeStandsStill) {
  runtime.time().setTimeScale(0.0f);
  tapAndStep(kOnPlay);
  EXPECT_EQ(counter().clicks, 1);
}

TEST_F(CanvasInputTest, ListenersAreAddedAndRemovedAtRunTime) {
  // Stick merely hosts this second counter; the joystick plays no part in the test.
  ClickCounter& other = entity("Hud/Stick").addComponent<ClickCounter>();
  play().onClick.subscribe(&other, &ClickCounter::count);
  tapAndStep(kOnPlay);
  // Removal by equality: a fresh pointer to the same member of the same object.
  play().onClick.unsubscribe(&counter(), &ClickCounter::count);
  // The first tap reached both counters and this one only the second, hence 1 and 2 below.
  tapAndStep(kOnPlay);

  EXPECT_EQ(counter().clicks, 1);
  EXPECT_EQ(other.clicks, 2);
}

TEST_F(CanvasInputTest, AuthoredListenersCallTheNamedMethodFirst) {
  Entity& target = entity("Hud/Stick");
  auto& authored = target.addComponent<ClickCounter>();
  play().addListener({&target, componentTypeOf<ClickCounter>().name, "Count"});
  // This entry and the next cannot be resolved, one for its method and one for its type. Each must
  // leave a message in the log and must not keep the other listeners from running.
  play().addListener({&target, componentTypeOf<ClickCounter>().name, "Missing"});
  play().addListener({&target, "NoSuchType", "Count"});
  // Stays at -1 if the probe is never called, which tells that apart from a probe called too
  // early, which would store 0.
  int authoredClicksSeenByCode = -1;
  struct Probe {
    ClickCounter* authored;
    int* seen;
    // Copies the count at the moment onClick reaches the probe. A 1 means the authored listener
    // had already run within the same click.
    void look() { *seen = authored->clicks; }
  } probe{&authored, &authoredClicksSeenByCode};
  play().onClick.subscribe(&probe, &Probe::look);

  tapAndStep(kOnPlay);

  EXPECT_EQ(authored.clicks, 1);
  EXPECT_EQ(authoredClicksSeenByCode, 1) << "authored listeners come first";
  EXPECT_EQ(counter().clicks, 1);
  EXPECT_NE(log.text().find("lists no method 'Missing'"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("has no NoSuchType"), std::string::npos) << log.text();
}

TEST_F(CanvasInputTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  struct Thrower {
    void fail() { throw std::runtime_error("broken listener"); }
  } thrower;
  ClickCounter& authored = entity("Hud/Stick").addComponent<ClickCounter>();
  play().addListener({&entity("Hud/Stick"), componentTypeOf<ClickCounter>().name, "Count"});
  play().onClick.subscribe(&thrower, &Thrower::fail);

  tapAndStep(kOnPlay);
  // The second tap shows that the exception of the first neither ended the frame loop nor left the
  // button unable to click.
  tapAndStep(kOnPlay);

  EXPECT_EQ(authored.clicks, 2);
  EXPECT_NE(log.text().find("broken listener"), std::string::npos);
}

TEST_F(CanvasInputTest, TheDisabledSpriteShowsWhileTheButtonCannotBeUsed) {
  Image& image = *entity("Hud/Play").getComponent<Image>();
  image.setSprite("play");
  play().setDisabledSprite("play_grey");
  EXPECT_EQ(image.shownSprite(), "play");

  play().setInteractable(false);
  // Checked without running a frame: the button's own flag changes the shown sprite at once, while
  // the group's flag below is given a frame to take effect.
  EXPECT_EQ(image.shownSprite(), "play_grey");
  EXPECT_EQ(image.sprite(), "play") << "the image's own sprite is left alone";

  // The button is switched on again first, so the grey sprite seen below can come only from the
  // group.
  play().setInteractable(true);
  auto& group = entity("Hud").addComponent<CanvasGroup>();
  group.setInteractable(false);
  frames(1);
  EXPECT_EQ(image.shownSprite(), "play_grey") << "a group turned it off";

  group.setInteractable(true);
  frames(1);
  EXPECT_EQ(image.shownSprite(), "play");
}

TEST_F(CanvasInputTest, AToggleFlipsOnEachClickAndReportsTheValue) {
  // Anchored and pivoted at the top-left corner, it covers (0, 1820) to (100, 1920), and the taps
  // at (50, 1870) hit its middle.
  Entity& sound = addPanel(entity("Hud"), "Sound", {{0, 1}, {0, 1}, {0, 1}, {100, 100}});
  auto& toggle = sound.addComponent<Toggle>();
  Image& mark = *addPanel(sound, "Mark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}})
                     .getComponent<Image>();
  toggle.setGraphic(&mark);
  struct Listener {
    std::vector<bool> values;
    void changed(bool on) { values.push_back(on); }
  } listener;
  toggle.onValueChanged.subscribe(&listener, &Listener::changed);
  // The toggle starts off, and handing it a graphic already brings the image in line with that,
  // before any click.
  EXPECT_FALSE(mark.enabled());

  tapAndStep({50, 1870});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.enabled());
  tapAndStep({50, 1870});
  // The second tap had turned it off. This turns it on and shows the mark, but the listener gets
  // no third value.
  toggle.setIsOnWithoutNotify(true);

  EXPECT_EQ(listener.values, (std::vector<bool>{true, false}));
  EXPECT_TRUE(mark.enabled());
}

TEST_F(CanvasInputTest, NoPointerReachesAnInactiveCanvas) {
  entity("Hud").setActive(false);
  // The shade itself is active but its canvas is not, so an element's own flag is not enough to
  // make it reachable.
  entity("Windows/Shade").setActive(true);
  entity("Windows").setActive(false);
  tapAndStep(kOnPlay);
  EXPECT_EQ(input().elementAt(kOnPlay), nullptr);
  EXPECT_EQ(counter().clicks, 0);
}

}  // namespace
}  // namespace engine::ui_test

namespace engine::ui_test {
namespace {

TEST_F(CanvasInputTest, ACanvasKeptAcrossAWorldLoadTakesPointersInTheNextWorld) {
  defineWorld("next", [](World&) {});
  // Has to come before the load, which would otherwise leave Hud behind. The next world is empty,
  // so whatever answers the pointers below was carried over.
  entity("Hud").keepAcrossLoads();
  load("next");
  frames(1);

  tapAndStep(kOnPlay);
  input().pointerDown(1, kOnStick);
  // Dragged 50 pixels up from where it went down, which must read as a positive vertical value.
  input().pointerMove(1, kOnStick + glm::vec2(0, 50));
  frames(1);

  // The subscription made in SetUp came along with the button and its counter.
  EXPECT_EQ(counter().clicks, 1);
  EXPECT_GT(stick().Vertical(), 0.0f);
}

}  // namespace
}  // namespace engine::ui_test
