/*
 * Checks the fake ads service, which takes a request through showRewarded and answers it by
 * callback once tick has been called often enough. The outcome is fixed when the request is made,
 * and the tests require the answer to come from a later tick, not from inside that call. They
 * count ticks as frames and collect the answers to see when they come, how many there are and what
 * they say.
 */
#include "engine/services/ads.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Answers {
  std::vector<bool> received;
  std::function<void(bool)> callback() {
    // The callback holds this object's address, so the object must stay in place while an answer
    // is pending.
    return [this](bool watched) { received.push_back(watched); };
  }
};

TEST(FakeAds, UnavailableReturnsFalseAndNeverCallsBack) {
  FakeAds ads(FakeAdsOutcome::unavailable, 1);
  Answers answers;
  EXPECT_FALSE(ads.showRewarded("inter_after_chest", answers.callback()));
  for (int frame = 0; frame < 10; ++frame) ads.tick();
  EXPECT_TRUE(answers.received.empty());
  EXPECT_EQ(ads.pendingCount(), 0u);
}

struct DelayCase {
  FakeAdsOutcome outcome;
  int delayFrames;
  int expectedFrame;  // tick on which the answer arrives
  bool watched;
};

class FakeAdsDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(FakeAdsDelay, AnswersOnceAfterTheDelayAndNeverDuringTheCall) {
  const DelayCase c = GetParam();
  FakeAds ads(c.outcome, c.delayFrames);
  Answers answers;
  ASSERT_TRUE(ads.showRewarded("inter_after_chest", answers.callback()));
  EXPECT_TRUE(answers.received.empty()) << "the answer must not come inside the call";

  // Running five ticks past the answer would catch a second one.
  for (int frame = 1; frame <= c.expectedFrame + 5; ++frame) {
    ads.tick();
    const std::size_t expected = frame >= c.expectedFrame ? 1 : 0;
    ASSERT_EQ(answers.received.size(), expected) << "after tick " << frame;
  }
  EXPECT_EQ(answers.received.front(), c.watched);
}

// A delay of 0 still waits for tick 1, because the answer may not come inside the call.
INSTANTIATE_TEST_SUITE_P(Outcomes, FakeAdsDelay,
                         ::testing::Values(DelayCase{FakeAdsOutcome::watched, 3, 3, true},
                                           DelayCase{FakeAdsOutcome::cancelled, 2, 2, false},
                                           DelayCase{FakeAdsOutcome::watched, 0, 1, true}));

TEST(FakeAds, VideoStartedFromACallbackWaitsItsOwnDelay) {
  FakeAds ads(FakeAdsOutcome::watched, 2);
  std::vector<int> answeredOnFrame;
  int frame = 0;
  ASSERT_TRUE(ads.showRewarded("first", [&](bool) {
    answeredOnFrame.push_back(frame);
    ads.setOutcome(FakeAdsOutcome::cancelled);
    ads.showRewarded("second", [&](bool watched) {
      EXPECT_FALSE(watched);
      answeredOnFrame.push_back(frame);
    });
  }));
  for (frame = 1; frame <= 6; ++frame) ads.tick();
  // The second video starts inside tick 2, and that tick doesn't count towards its delay of 2, so
  // it answers on 4 and not 3.
  EXPECT_EQ(answeredOnFrame, (std::vector<int>{2, 4}));
}

TEST(FakeAds, OutcomeIsFixedWhenTheVideoStarts) {
  FakeAds ads(FakeAdsOutcome::watched, 1);
  Answers answers;
  ASSERT_TRUE(ads.showRewarded("inter_after_chest", answers.callback()));
  ads.setOutcome(FakeAdsOutcome::cancelled);
  ads.tick();
  EXPECT_EQ(answers.received, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace engine
