#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quest_world.hpp"

namespace {

using quest_test_support::QuestWorldTest;

struct RewardCase {
  const char* label;
  int reward;
  double stoppedFor;  // unscaled seconds of stopped game time from the completion on
  double firstPiece;  // seconds from the completion to the first piece (or the tap, for none)
};

class QuestRewardTimingTest : public QuestWorldTest,
                              public ::testing::WithParamInterface<RewardCase> {};

// The card pays 2 s of unscaled time after the completion, then half a second of game time later
// the first piece and one piece every 0.05 s of game time; after the last it raises OnTapUIQuest.
// A window that stops the game holds the payment, not the 2 s.
TEST_P(QuestRewardTimingTest, PaysPieceByPieceAfterTheCompletion) {
  const RewardCase& c = GetParam();
  ASSERT_TRUE(start(R"("enemies": [{"amount": 1, "rewardResource": "Res_Coin", "rewardAmount": )" +
                    std::to_string(c.reward) + "}]"));
  const int before = coins();
  raise(TypeQuest::enemy);
  const double completed = now();
  ASSERT_TRUE(control->isCompleted());
  if (c.stoppedFor > 0.0) time().setTimeScale(0.0f);
  seconds(c.stoppedFor);
  time().setTimeScale(1.0f);
  ASSERT_TRUE(until([&] { return !journal->taps.empty(); }, 6.0));

  ASSERT_EQ(static_cast<int>(journal->pieces.size()), c.reward);
  std::vector<std::string> prices;
  for (std::size_t i = 0; i < journal->pieces.size(); ++i) {
    const auto& piece = journal->pieces[i];
    EXPECT_EQ(piece.resourceName, "coin");
    EXPECT_NEAR(piece.at - completed, c.firstPiece + 0.05 * static_cast<double>(i), 0.015) << i;
    prices.push_back(piece.price);
  }
  std::vector<std::string> countDown;
  for (int left = c.reward - 1; left >= 0; --left) countDown.push_back(std::to_string(left));
  EXPECT_EQ(prices, countDown) << "the card's count runs down as each piece goes";
  EXPECT_NEAR(journal->taps.front() - completed, c.firstPiece + 0.05 * c.reward, 0.015);
  EXPECT_EQ(journal->taps.size(), 1u);
  EXPECT_EQ(coins(), before + c.reward);
  EXPECT_FALSE(rewardButton().interactable()) << "the code never offers the button";
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, QuestRewardTimingTest,
    ::testing::Values(RewardCase{"threePieces", 3, 0.0, 2.5},
                      RewardCase{"nothingToPay", 0, 0.0, 2.5},
                      // Stopped for 1 s: the 2 s still run out on time.
                      RewardCase{"stoppedDuringTheDelay", 3, 1.0, 2.5},
                      // Stopped for 3 s: the half second starts when the game runs again.
                      RewardCase{"stoppedPastTheDelay", 3, 3.0, 3.5}),
    [](const auto& info) { return std::string(info.param.label); });

struct ProgressCase {
  int current;
  const char* text;
  float fill;
};

class QuestCardProgressTest : public QuestWorldTest,
                              public ::testing::WithParamInterface<ProgressCase> {};

// The card shows the task's text, its progress as "current/target" and a bar that fills to
// current / target over half a second, and the reward's amount and icon.
TEST_P(QuestCardProgressTest, ShowsTheCountAndFillsTheBar) {
  const ProgressCase& c = GetParam();
  ASSERT_TRUE(start(R"("resources": [{"target": "Res_Wood", "description": "Fell 5 trees",
                        "amount": 5, "rewardResource": "Res_Crystal", "rewardAmount": 7}])"));
  raise(TypeQuest::resource, "crystal");  // takes the kind at 0
  const float from = bar().fillAmount();
  raise(TypeQuest::resource, c.current, "wood");
  EXPECT_EQ(cardText("Description"), "Fell 5 trees");
  EXPECT_EQ(cardText("Bar/Amount"), c.text);
  EXPECT_EQ(cardText("Reward/Price"), "7");
  EXPECT_EQ(at(std::string(kCard) + "/Reward/Icon").getComponent<engine::Image>()->sprite(),
            "Spr_Crystal");
  seconds(0.25);
  if (c.fill > from) {
    EXPECT_GT(bar().fillAmount(), from);
    EXPECT_LT(bar().fillAmount(), c.fill);
  }
  seconds(0.3);
  EXPECT_NEAR(bar().fillAmount(), c.fill, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Progress, QuestCardProgressTest,
                         ::testing::Values(ProgressCase{1, "1/5", 0.2f},
                                           ProgressCase{2, "2/5", 0.4f},
                                           ProgressCase{5, "5/5", 1.0f}));

// A completed task gives the card its done look (the done icon, the done bar); when the next task
// swaps in, the holder folds for 0.4 s, the card shows the new task in its own look, and unfolds
// for 0.4 s.
TEST_F(QuestWorldTest, TheDoneLookLastsUntilTheNextTaskSwapsIn) {
  ASSERT_TRUE(start(R"(
    "enemies": [{"description": "Defeat 2", "amount": 2, "rewardResource": "Res_Coin", "rewardAmount": 1}],
    "locaitons": [{"description": "Open 1", "amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 1}],
    "tradesmens": [{"description": "Meet 1", "amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 1}],
    "resources": [{"target": "Res_Wood", "description": "Fell 1", "amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 1}])"));
  const std::string baseBar = bar().sprite();
  EXPECT_EQ(baseBar, "Spr_QuestBar");
  raise(TypeQuest::enemy, 2);
  seconds(0.6);
  const glm::vec3 holderScale = holder().transform().localScale();
  EXPECT_TRUE(doneShown());
  EXPECT_EQ(bar().sprite(), "Spr_QuestBarDone");

  ASSERT_TRUE(until([&] { return !journal->taps.empty(); }, 4.0));
  const double tapped = journal->taps.front();
  const std::string next = cardText("Description");
  EXPECT_EQ(next, "Defeat 2") << "the old task shows while the holder folds";
  seconds(0.2);
  EXPECT_LT(holder().transform().localScale().x, holderScale.x);
  EXPECT_TRUE(doneShown());
  ASSERT_TRUE(until([&] { return !doneShown(); }, 1.0));
  EXPECT_NEAR(now() - tapped, 0.4, 0.02);
  EXPECT_EQ(bar().sprite(), baseBar);
  EXPECT_EQ(cardText("Bar/Amount"), record().type == TypeQuest::enemy ? "0/2" : "0/1");
  seconds(0.45);
  EXPECT_NEAR(holder().transform().localScale().x, holderScale.x, 1e-5f);
}

}  // namespace
