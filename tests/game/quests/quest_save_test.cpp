#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/level/level_manager.hpp"
#include "quest_world.hpp"

namespace {

using quest_test_support::QuestWorldTest;

constexpr const char* kTwoEnemyTasks = R"(
  "enemies": [{"description": "Defeat 5", "amount": 5, "rewardResource": "Res_Coin", "rewardAmount": 10},
              {"description": "Defeat 3", "amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 1}])";

// A restart right after a completion, before the reward is paid, keeps the finished entry: the
// card shows it done, events of other kinds are ignored, and the next kill pays its 10 coins and
// starts the next task at 0 on the list's next entry.
TEST_F(QuestWorldTest, ARestartRightAfterACompletionStillPaysAndMovesOn) {
  ASSERT_TRUE(start(kTwoEnemyTasks));
  raise(TypeQuest::enemy, 5);
  ASSERT_TRUE(control->isCompleted());
  seconds(1.0);
  EXPECT_TRUE(journal->pieces.empty());
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->indexEnemy, 0) << "the finished entry stays until the next task starts";

  restart();
  const int before = coins();
  seconds(0.6);
  EXPECT_TRUE(holder().activeSelf());
  EXPECT_EQ(cardText("Description"), "Defeat 5");
  EXPECT_EQ(cardText("Bar/Amount"), "5/5");
  EXPECT_TRUE(doneShown());
  EXPECT_FALSE(control->isCompleted()) << "the next event of its kind finishes it";

  raise(TypeQuest::location);
  raise(TypeQuest::resource, "wood");
  EXPECT_EQ(record().type, TypeQuest::enemy);
  EXPECT_EQ(record().amount, 5);

  raise(TypeQuest::enemy);
  EXPECT_TRUE(control->isCompleted());
  EXPECT_EQ(record().amount, 5) << "the paying event counts nothing";
  ASSERT_TRUE(until([&] { return !journal->taps.empty(); }, 4.0));
  EXPECT_EQ(coins(), before + 10);
  EXPECT_EQ(record().amount, 0);
  EXPECT_EQ(record().indexEnemy, 1);
  EXPECT_EQ(saved()->indexEnemy, 1);
  EXPECT_EQ(saved()->amount, 0);
}

// Progress survives a relaunch: the card shows it, and counting goes on from there.
TEST_F(QuestWorldTest, ProgressIsKeptAcrossARestart) {
  ASSERT_TRUE(start(kTwoEnemyTasks));
  raise(TypeQuest::enemy, 2);
  restart();
  seconds(0.6);
  EXPECT_TRUE(holder().activeSelf());
  EXPECT_EQ(cardText("Bar/Amount"), "2/5");
  EXPECT_FALSE(doneShown());
  raise(TypeQuest::tradesman);
  raise(TypeQuest::enemy);
  EXPECT_EQ(record().type, TypeQuest::enemy);
  EXPECT_EQ(record().amount, 3);
  EXPECT_EQ(saved()->amount, 3);
}

// Under the level manager's clear-data switch the chain starts from the initial record.
TEST_F(QuestWorldTest, ClearDataStartsTheChainAfresh) {
  ASSERT_TRUE(start(kTwoEnemyTasks));
  raise(TypeQuest::enemy, 5);
  LevelManager::isClearData = true;
  restart();
  EXPECT_FALSE(saved()) << "the record is deleted and written again at the first save";
  EXPECT_EQ(record().type, TypeQuest::Nothing);
  EXPECT_EQ(record().amount, 0);
  EXPECT_FALSE(record().isActive);
  EXPECT_FALSE(holder().activeSelf());
  raise(TypeQuest::location);
  EXPECT_EQ(record().type, TypeQuest::location);
  EXPECT_EQ(record().amount, 1);
}

struct DamagedCase {
  const char* label;
  const char* text;
  int indexEnemy;
  int amount;
  const char* shown;
};

class QuestDamagedRecordTest : public QuestWorldTest,
                               public ::testing::WithParamInterface<DamagedCase> {};

// A record that names an entry the list does not have (the list shrank) starts the list again at
// its first entry, and a count beyond the entry's target stops at the target.
TEST_P(QuestDamagedRecordTest, KeepsTheRecordWithinTheLists) {
  const DamagedCase& c = GetParam();
  ASSERT_TRUE(start(kTwoEnemyTasks));
  SaveDataManagar::Save(QuestControl::_keySave, QuestControlData2{});
  SaveDataManagar::Flush();
  std::filesystem::path file = SaveDataManagar::SaveDataPath();
  { std::ofstream(file / "Quest.json") << c.text; }
  restart();
  EXPECT_EQ(record().indexEnemy, c.indexEnemy);
  EXPECT_EQ(record().amount, c.amount);
  seconds(0.6);
  EXPECT_EQ(cardText("Bar/Amount"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Records, QuestDamagedRecordTest,
    ::testing::Values(
        DamagedCase{"indexPastTheList",
                    R"({"type":1,"amount":2,"indexLocation":0,"indexEnemy":7,"indexTradesman":0,)"
                    R"("indexResource":0,"isActive":true})",
                    0, 2, "2/5"},
        DamagedCase{"negativeIndex",
                    R"({"type":1,"amount":1,"indexLocation":0,"indexEnemy":-1,"indexTradesman":0,)"
                    R"("indexResource":0,"isActive":true})",
                    0, 1, "1/5"},
        DamagedCase{"countPastTheTarget",
                    R"({"type":1,"amount":9,"indexLocation":0,"indexEnemy":1,"indexTradesman":0,)"
                    R"("indexResource":0,"isActive":true})",
                    1, 3, "3/3"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
