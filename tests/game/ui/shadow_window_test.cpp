/*
 * Follows the sequence that one OnShadow event starts: the spotlight closes, the text shows, the
 * tutorial is marked as done, the spotlight opens again and a camera request goes out. Each test
 * builds a small world, raises the event and steps frames with until, whose result is the unscaled
 * time at which a condition first held. Running at several time scales separates the steps that
 * follow game time from the 4 s wait that does not. The tutorial flags are static and shared by
 * all cases, so they have to be reset between runs.
 */
#include "game/ui/shadow_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "game/level/tutorial_manager.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "windows_world.hpp"

namespace {

using windows_test_support::CameraRequest;
using windows_test_support::WindowsWorldTest;

class TestShadowWindow : public ShadowWindow {
 public:
  using ShadowWindow::_shadow;
  using ShadowWindow::_text;
};

// Differs from the closed scale of 1 in x and y, so a closed spotlight and a reopened one cannot
// be mistaken for each other.
constexpr glm::vec3 kOpenScale{4.0f, 4.0f, 1.0f};

// The spotlight is authored open (wide); the routine closes it to 1 and opens it again.
class ShadowWindowTest : public WindowsWorldTest {
 protected:
  // A step that ends between two frames is seen on the next one, up to a frame late; the extra
  // 1e-3 absorbs rounding.
  static constexpr float kFrameSlack = kFrame + 1e-3f;

  void start() {
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Shade");
      engine::Entity& spotlightEntity = world.createEntity("Spotlight", &root);
      spotlightEntity.transform().setLocalScale(kOpenScale);
      spotlight = &spotlightEntity.addComponent<engine::Image>();
      text = &world.createEntity("Text", &root).addComponent<engine::Text>();
      // A marker: a kind that brings no text of its own must leave it untouched, as the
      // exchangeTree case expects.
      text->setText("authored");
      window = &root.addComponent<TestShadowWindow>();
      window->_shadow = spotlight;
      window->_text = text;
    });
  }

  bool spotlightShown() const { return spotlight->entity().activeInHierarchy(); }
  bool textShown() const { return text->entity().activeInHierarchy(); }
  std::size_t tutorialReports() const { return analytics.events("tutorial").size(); }

  engine::Image* spotlight = nullptr;
  engine::Text* text = nullptr;
  TestShadowWindow* window = nullptr;
};

// Times in unscaled seconds from the raise. The 4 s wait is unscaled, the spotlight's closing
// and opening take 1 s of game time each: at half speed they take 2 s.
TEST_F(ShadowWindowTest, EachKindShowsItsTextThenEndsItsTutorialAndSendsTheCameraBack) {
  struct Case {
    TypeShop kind;
    float timeScale;
    const char* text;
    bool tree;
    bool crystal;
    const char* report;  // the tutorial step sent to analytics, if any
  };
  // The crystal case runs at half speed: its text is due 1.0 / 0.5 = 2 s after the raise, the end
  // still comes at 4 s, and the camera request follows 2 s later, at about 6 s. At full speed the
  // same marks are 1, 4 and 5 s.
  const Case cases[] = {
      {TypeShop::accumulateTree, 1.0f, "Take woods", true, false, "accumulateShop_tree"},
      {TypeShop::accumulateCrystal, 0.5f, "Take crystals", false, true, "accumulateShop_crystal"},
      {TypeShop::exchangeTree, 1.0f, "authored", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.kind));
    start();
    // The flags and the recorded calls outlive a single case. Without a reset the third case would
    // find both flags still true from the first two and fail.
    ResetRunState();
    analytics.clear();
    cameraRequests->seen.clear();
    setTimeScale(c.timeScale);
    EXPECT_FALSE(spotlightShown());
    EXPECT_FALSE(textShown());

    // Taken before the raise, so every later time counts from the event itself.
    const double raised = unscaledTime();
    EventManager::OnShadow.raise(c.kind);
    EXPECT_TRUE(spotlightShown()) << "at once";
    EXPECT_EQ(text->text(), c.text);

    const auto textAt = until([this] { return textShown(); });
    ASSERT_TRUE(textAt);
    EXPECT_NEAR(*textAt - raised, 1.0 / c.timeScale, kFrameSlack) << "after the closing";
    EXPECT_TRUE(engine::math::approxEqual(spotlight->transform().localScale(), glm::vec3(1.0f)));

    bool early = false;  // the tutorial counted as done while the text was still up
    const auto doneAt = until([&] {
      // The text is tested first: on the frame where it goes, the flags are already set, and
      // checking them before would wrongly count that as early.
      if (!textShown()) return true;
      early = early || ResourceAccumulateShopMain::IsTutorTree ||
              ResourceAccumulateShopMain::IsTutorCrystal || tutorialReports() > 0;
      return false;
    });
    EXPECT_FALSE(early);
    ASSERT_TRUE(doneAt);
    // No frame of slack here, since this wait does not stretch with the time scale: 4 s at half
    // speed as well.
    EXPECT_NEAR(*doneAt - raised, 4.0, 1e-3);
    EXPECT_EQ(ResourceAccumulateShopMain::IsTutorTree, c.tree) << "set at once";
    EXPECT_EQ(ResourceAccumulateShopMain::IsTutorCrystal, c.crystal) << "set at once";
    if (c.report != nullptr) {
      ASSERT_EQ(tutorialReports(), 1u);
      // The step's name is the key of the first parameter, not its value.
      EXPECT_EQ(analytics.events("tutorial")[0].params.at(0).first, c.report);
    } else {
      EXPECT_EQ(tutorialReports(), 0u);
    }
    EXPECT_TRUE(spotlightShown()) << "still opening out";
    EXPECT_TRUE(cameraRequests->seen.empty()) << "the camera waits for the spotlight";

    ASSERT_TRUE(until([this] { return !cameraRequests->seen.empty(); }));
    const CameraRequest& back = cameraRequests->seen[0];
    // Counted from the end of the text, because the opening only begins there.
    EXPECT_NEAR(back.unscaledTime - *doneAt, 1.0 / c.timeScale, kFrameSlack);
    EXPECT_EQ(back.event, "OnTutorAccumulate");
    EXPECT_EQ(back.target, glm::vec3(0.0f));
    EXPECT_FALSE(back.isActive);
    EXPECT_EQ(back.typeShop, c.kind);
    EXPECT_FALSE(spotlightShown());
    EXPECT_TRUE(engine::math::approxEqual(spotlight->transform().localScale(), kOpenScale));

    // More frames after the end, to show that the sequence runs once and sends neither a second
    // request nor a second report.
    frames(20);
    EXPECT_EQ(cameraRequests->seen.size(), 1u);
    EXPECT_EQ(tutorialReports(), c.report != nullptr ? 1u : 0u);
  }
}

TEST_F(ShadowWindowTest, TheTextPulsesWhileShownAndIsPutBackWhenItGoes) {
  start();
  const glm::vec3 authored = text->transform().localScale();
  EventManager::OnShadow.raise(TypeShop::accumulateTree);
  ASSERT_TRUE(until([this] { return textShown(); }));
  float largest = 0.0f;
  while (textShown()) {
    // The scale is sampled once a frame, so the peak is found only if some frame lands within 1e-3
    // of it; another frame step or pulse length can upset this.
    largest = std::max(largest, text->transform().localScale().x);
    frames(1);
  }
  EXPECT_NEAR(largest, authored.x * ShadowWindow::kPulseScale, 1e-3f);
  // Compared exactly: the scale has to be put back, not left wherever the pulse happened to stand.
  EXPECT_EQ(text->transform().localScale(), authored);
  frames(3);
  EXPECT_EQ(text->transform().localScale(), authored) << "the pulse stopped with the text";
}

// At a tenth of the speed the spotlight is still closing when the 4 s are over: it opens out
// from where it got to, its text never shows, and the camera still goes back.
TEST_F(ShadowWindowTest, ASpotlightStillClosingAtTheEndOpensOutWithoutItsText) {
  start();
  // Closing would take 1 / 0.1 = 10 s at this speed, so at 4 s it is about 40% done. Opening out
  // takes 10 s more, which puts the camera request near 14 s; hence the explicit limit for the
  // wait below.
  setTimeScale(0.1f);
  EventManager::OnShadow.raise(TypeShop::accumulateTree);
  bool textSeen = false;
  ASSERT_TRUE(until(
      [&] {
        // Remembered across all polls, so a text that flashed up for one frame is caught too.
        textSeen = textSeen || textShown();
        return !cameraRequests->seen.empty();
      },
      400));
  EXPECT_FALSE(textSeen);
  // The tutorial counts as done even though its text was never on screen.
  EXPECT_TRUE(ResourceAccumulateShopMain::IsTutorTree);
  // Runs on after the camera request, so that a closing left over from before would have time to
  // bring up the text or the spotlight.
  frames(150);
  EXPECT_FALSE(textShown());
  EXPECT_FALSE(spotlightShown());
  EXPECT_TRUE(engine::math::approxEqual(spotlight->transform().localScale(), kOpenScale));
}

}  // namespace
