#include <gtest/gtest.h>

#include <array>
#include <string>

#include "quest_world.hpp"

namespace {

using quest_test_support::QuestWorldTest;

// Three of every kind; a resource task counts felled wood.
constexpr const char* kThreeOfEach = R"(
  "enemies": [{"description": "Defeat 3", "amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 2}],
  "locaitons": [{"description": "Open 3", "amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 2}],
  "tradesmens": [{"description": "Meet 3", "amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 2}],
  "resources": [{"target": "Res_Wood", "description": "Fell 3", "amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 2}])";

struct PickCase {
  const char* label;
  TypeQuest kind;
  const char* name;
  int counted;  // the task's progress after the first event
  const char* description;
};

class QuestPickTest : public QuestWorldTest, public ::testing::WithParamInterface<PickCase> {};

// With no task yet, the first quest event of any kind makes that kind the task, shows the card and
// saves; an event of another kind then changes nothing and saves nothing.
TEST_P(QuestPickTest, TheFirstEventTakesItsKindAndOthersAreIgnored) {
  const PickCase& c = GetParam();
  ASSERT_TRUE(start(kThreeOfEach));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(record().type, TypeQuest::Nothing);
  EXPECT_FALSE(holder().activeSelf()) << "the holder is hidden until the first task";
  EXPECT_FALSE(saved()) << "the initial record is written at the first save";

  raise(c.kind, c.name);
  EXPECT_EQ(record().type, c.kind);
  EXPECT_EQ(record().amount, c.counted);
  EXPECT_TRUE(record().isActive);
  EXPECT_TRUE(holder().activeSelf());
  EXPECT_EQ(cardText("Description"), c.description);
  EXPECT_EQ(cardText("Bar/Amount"), std::to_string(c.counted) + "/3");
  EXPECT_EQ(journal->questSaves, 1);
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->type, c.kind);

  for (const TypeQuest other :
       {TypeQuest::location, TypeQuest::enemy, TypeQuest::tradesman, TypeQuest::resource}) {
    if (other != c.kind) raise(other, "wood");
  }
  EXPECT_EQ(record().type, c.kind);
  EXPECT_EQ(record().amount, c.counted);
  EXPECT_EQ(journal->questSaves, 1) << "ignored events save nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestPickTest,
    ::testing::Values(PickCase{"location", TypeQuest::location, "", 1, "Open 3"},
                      PickCase{"enemy", TypeQuest::enemy, "", 1, "Defeat 3"},
                      PickCase{"tradesman", TypeQuest::tradesman, "", 1, "Meet 3"},
                      PickCase{"harvestOfTheTarget", TypeQuest::resource, "wood", 1, "Fell 3"},
                      // Another resource still takes the kind, at progress 0.
                      PickCase{"harvestOfAnother", TypeQuest::resource, "crystal", 0, "Fell 3"}),
    [](const auto& info) { return std::string(info.param.label); });

struct CountCase {
  const char* label;
  TypeQuest kind;
  const char* counted;     // the name of an event that counts
  const char* notCounted;  // the name of one of the same kind that does not
};

class QuestCountTest : public QuestWorldTest, public ::testing::WithParamInterface<CountCase> {};

// Each event of the task's kind adds one, up to the target: the card shows the task done and the
// chain stops counting until the next task, events of its own kind included.
TEST_P(QuestCountTest, CountsItsKindOneByOneUpToTheTarget) {
  const CountCase& c = GetParam();
  ASSERT_TRUE(start(kThreeOfEach));
  for (int i = 1; i <= 3; ++i) {
    if (c.notCounted != nullptr) raise(c.kind, c.notCounted);
    raise(c.kind, c.counted);
    EXPECT_EQ(record().amount, i);
    EXPECT_EQ(cardText("Bar/Amount"), std::to_string(i) + "/3");
    EXPECT_EQ(saved()->amount, i);
    EXPECT_EQ(control->isCompleted(), i == 3);
    EXPECT_EQ(doneShown(), i == 3);
  }
  const int saves = journal->questSaves;
  raise(c.kind, c.counted);
  raise(c.kind, c.counted);
  EXPECT_EQ(record().amount, 3) << "events while the reward is paid are not counted";
  EXPECT_EQ(journal->questSaves, saves);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestCountTest,
    ::testing::Values(
        // The world raises these with an empty name; a name, if one came, would not matter.
        CountCase{"openedLocations", TypeQuest::location, "", nullptr},
        CountCase{"killedEnemies", TypeQuest::enemy, "crystal", nullptr},
        CountCase{"metTradesmen", TypeQuest::tradesman, "", nullptr},
        // A harvest counts only the target resource's objects.
        CountCase{"harvestedObjects", TypeQuest::resource, "wood", "crystal"}),
    [](const auto& info) { return std::string(info.param.label); });

// Whatever kind finishes, the next task is drawn among the four kinds at random, at progress 0,
// and only the finished kind's list moves on, going back to its first entry after the last.
TEST_F(QuestWorldTest, TheNextKindIsDrawnAtRandomAndOnlyTheFinishedListMovesOn) {
  ASSERT_TRUE(start(R"(
    "enemies": [{"amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 0},
                {"amount": 2, "rewardResource": "Res_Coin", "rewardAmount": 0}],
    "locaitons": [{"amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 0}],
    "tradesmens": [{"amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 0},
                   {"amount": 2, "rewardResource": "Res_Coin", "rewardAmount": 0},
                   {"amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 0}],
    "resources": [{"target": "Res_Wood", "amount": 1, "rewardResource": "Res_Coin", "rewardAmount": 0},
                  {"target": "Res_Wood", "amount": 2, "rewardResource": "Res_Coin", "rewardAmount": 0}])"));
  world().runtime().random().seed(16);
  const std::array<int, 4> listSizes{1, 2, 3, 2};  // in the order of TypeQuest
  std::array<int, 4> drawn{};
  constexpr int kTasks = 200;
  for (int task = 0; task < kTasks; ++task) {
    const QuestControlData2 before = record();
    const TypeQuest finished = before.type != TypeQuest::Nothing ? before.type : TypeQuest::enemy;
    const int target = static_cast<int>(before.indexOf(finished)) + 1;
    raise(finished, target - before.amount, "wood");
    ASSERT_TRUE(control->isCompleted()) << "task " << task;
    const std::size_t taps = journal->taps.size();
    ASSERT_TRUE(until([&] { return journal->taps.size() > taps; }, 3.0)) << "task " << task;

    const QuestControlData2& after = record();
    ASSERT_NE(after.type, TypeQuest::Nothing);
    ++drawn[static_cast<std::size_t>(after.type)];
    EXPECT_EQ(after.amount, 0);
    EXPECT_FALSE(control->isCompleted());
    for (const TypeQuest kind :
         {TypeQuest::location, TypeQuest::enemy, TypeQuest::tradesman, TypeQuest::resource}) {
      const int size = listSizes[static_cast<std::size_t>(kind)];
      const int expected =
          kind == finished ? (before.indexOf(kind) + 1) % size : before.indexOf(kind);
      EXPECT_EQ(after.indexOf(kind), expected) << "task " << task << ", kind " << ToName(kind);
    }
    EXPECT_EQ(saved()->type, after.type);
  }
  // Each kind comes about a quarter of the time.
  for (std::size_t kind = 0; kind < drawn.size(); ++kind) {
    EXPECT_GT(drawn[kind], kTasks / 4 - 20) << "kind " << kind;
    EXPECT_LT(drawn[kind], kTasks / 4 + 20) << "kind " << kind;
  }
}

// The quest button opens the window with the game stopped and shows its rows one by one at 0.1 s
// of unscaled time; the shade closes it, hides the rows and lets the game run again.
TEST_F(QuestWorldTest, TheQuestWindowOpensRowByRowAndClosesOnItsShade) {
  ASSERT_TRUE(start(kThreeOfEach));
  EXPECT_FALSE(window().activeSelf());
  engine::Entity& rows = at("Canvas/Quests/Window/Panel/Rows");
  ASSERT_EQ(rows.childCount(), 4u);

  ASSERT_TRUE(at("Canvas/Quests/QuestButton").getComponent<engine::Button>()->click());
  const double opened = now();
  EXPECT_EQ(time().timeScale(), 0.0f);
  EXPECT_TRUE(window().activeSelf());
  for (std::size_t row = 0; row < rows.childCount(); ++row) {
    ASSERT_TRUE(until([&] { return rows.child(row)->activeSelf(); }, 1.0)) << row;
    EXPECT_NEAR(now() - opened, 0.1 * static_cast<double>(row + 1), 0.015) << row;
    if (row + 1 < rows.childCount()) {
      EXPECT_FALSE(rows.child(row + 1)->activeSelf());
    }
  }
  // A second press while open starts nothing over.
  ASSERT_TRUE(at("Canvas/Quests/QuestButton").getComponent<engine::Button>()->click());
  EXPECT_TRUE(rows.child(3)->activeSelf());

  ASSERT_TRUE(at("Canvas/Quests/Window/Shade").getComponent<engine::Button>()->click());
  EXPECT_FALSE(window().activeSelf());
  for (std::size_t row = 0; row < rows.childCount(); ++row) {
    EXPECT_FALSE(rows.child(row)->activeSelf());
  }
  EXPECT_EQ(time().timeScale(), 1.0f);
}

}  // namespace
