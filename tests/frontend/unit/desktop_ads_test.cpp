// The desktop rewarded video: waiting counts as watched, closing early as cancelled, and the
// answer never arrives inside the request.
#include "frontend/ads/desktop_ads.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace frontend {
namespace {

const glm::vec2 kScreen{540.0f, 960.0f};

class DesktopAdsTest : public ::testing::Test {
 protected:
  // Returns whether the request was accepted; the answer itself comes later through the callback,
  // which counts its calls so that a repeated answer shows up.
  bool show() {
    return ads.showRewarded("double_reward", [this](bool watched) {
      ++calls;
      result = watched;
    });
  }
  DesktopAds ads;
  // Empty until an answer comes, which keeps "cancelled" (false) apart from "not answered yet".
  std::optional<bool> result;
  int calls = 0;
};

// Eight half-second ticks make 4 s and leave 1; the ninth, at 4.5 s, must still not answer, and
// the tenth reaches 5 s. Halves add up exactly in floating point, so the limit is met without
// rounding.
TEST_F(DesktopAdsTest, WaitingFiveSecondsCountsAsWatched) {
  ASSERT_TRUE(show());
  EXPECT_FALSE(result.has_value()) << "not from inside the request";
  EXPECT_EQ(ads.secondsLeft(), 5);
  for (int i = 0; i < 8; ++i) ads.tick(0.5f);
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(ads.secondsLeft(), 1);
  ads.tick(0.5f);
  EXPECT_FALSE(result.has_value());
  ads.tick(0.5f);
  EXPECT_EQ(result, true);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ads.showing());
  ads.tick(10.0f);
  EXPECT_EQ(calls, 1) << "once only";
}

TEST_F(DesktopAdsTest, TheCloseButtonCancelsAndOtherPressesAreSwallowed) {
  ASSERT_TRUE(show());
  EXPECT_TRUE(ads.press({270.0f, 480.0f}, kScreen)) << "the panel takes every press";
  ads.tick(0.1f);
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(ads.press(DesktopAds::closeButton(kScreen).centre(), kScreen));
  EXPECT_FALSE(result.has_value()) << "delivered on the next tick";
  // A tick of no length is enough, so a cancelled video's answer does not wait for time to pass.
  ads.tick(0.0f);
  EXPECT_EQ(result, false);
  EXPECT_FALSE(ads.press({270.0f, 480.0f}, kScreen)) << "no panel, no press taken";
}

TEST_F(DesktopAdsTest, OneVideoAtATimeAndTheAnswerMayAskForTheNext) {
  ASSERT_TRUE(show());
  EXPECT_FALSE(ads.showRewarded("other", [](bool) {}));
  bool second = false;
  ads.tick(5.0f);
  ASSERT_EQ(result, true);
  EXPECT_TRUE(ads.showRewarded("again", [&](bool) { second = true; }));
  ads.tick(5.0f);
  EXPECT_TRUE(second);
}

TEST(DesktopAdsLayout, TheCloseButtonSitsInTheTopRightCornerOnScreen) {
  const engine::Rect close = DesktopAds::closeButton(kScreen);
  // Screen y grows upwards here: the top right corner means x above 270 and y above 480.
  EXPECT_GT(close.min.x, kScreen.x * 0.5f);
  EXPECT_GT(close.min.y, kScreen.y * 0.5f);
  EXPECT_LE(close.max.x, kScreen.x);
  EXPECT_LE(close.max.y, kScreen.y);
  EXPECT_GE(close.size().x, 48.0f) << "big enough for a thumb";
}

}  // namespace
}  // namespace frontend
