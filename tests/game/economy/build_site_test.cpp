// A build site's payment: each step takes one unit of every resource still needed, boxes finish
// on the step after their last unit was sent, what is left to send is saved and survives a
// restart, and a landing piece fills its box's stacks and vibrates only when the switch allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/box_gui.hpp"
#include "game/economy/debris_main.hpp"
#include "game/level/level_manager.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/ui/ui_resource.hpp"
#include "game/ui/ui_setting.hpp"
#include "site_world.hpp"

namespace {

using site_test_support::SiteWorldTest;

struct Shown {
  std::vector<float> amounts;
  void on(const engine::Sprite*, float amount) { amounts.push_back(amount); }
};

class BuildSiteTest : public SiteWorldTest {
 protected:
  void steps(int count) {
    for (int i = 0; i < count; ++i) needs->RemoveResource();
  }
  NeedResourceComponent::Data saved() {
    return SaveDataManagar::Load<NeedResourceComponent::Data>("needResource_Test");
  }
};

TEST_F(BuildSiteTest, EachStepTakesOneUnitOfEveryNeedTheHeroHolds) {
  const struct {
    const char* what;
    int wood, coins, steps;
    int woodLeft, coinsLeft;  // still to send, as the record keeps it
  } cases[] = {
      {"short of coins: the coin box waits while wood goes on", 20, 3, 5, 5, 2},
      {"nothing held: nothing is sent", 0, 0, 3, 10, 5},
      {"more than enough: each box gets one a step", 20, 20, 4, 6, 1},
      {"the coins paid in full but not yet finished", 20, 20, 5, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(startAfresh());
    give("Res_Wood", c.wood);
    give("Res_Coin", c.coins);
    steps(c.steps);
    EXPECT_EQ(woodBox->maxAmountResource(), c.woodLeft);
    EXPECT_EQ(coinBox->maxAmountResource(), c.coinsLeft);
    EXPECT_EQ(held("wood"), c.wood - (10 - c.woodLeft));
    EXPECT_EQ(held("coin"), c.coins - (5 - c.coinsLeft));
    EXPECT_EQ(saved().boxNames, (std::vector<std::string>{"wood", "coin"}));
    EXPECT_EQ(saved().boxAmount, (std::vector<int>{c.woodLeft, c.coinsLeft}));
    EXPECT_NE(coinBox->typeState(), TypeState::die);
    EXPECT_EQ(site->typeState(), TypeState::Nothing);
  }
}

TEST_F(BuildSiteTest, ABoxFinishesOnTheStepAfterItsLastUnitAndTheLastBoxCompletesTheSite) {
  ASSERT_TRUE(start());
  give("Res_Wood", 30);
  give("Res_Coin", 30);
  Shown coinShown;
  coinBox->onUpdateResource.subscribe(&coinShown, &Shown::on);
  steps(5);
  EXPECT_EQ(coinBox->maxAmountResource(), 0.0f);
  EXPECT_NE(coinBox->typeState(), TypeState::die);
  EXPECT_TRUE(coinShown.amounts.empty());

  steps(1);
  EXPECT_EQ(coinBox->typeState(), TypeState::die);
  EXPECT_EQ(coinShown.amounts, std::vector<float>{0.0f});
  EXPECT_EQ(held("coin"), 25);
  EXPECT_EQ(needs->needResourceAmount(), 1);
  EXPECT_EQ(site->typeState(), TypeState::Nothing);

  steps(5);  // the wood's 10th unit goes out on step 10, its box finishes on step 11
  EXPECT_EQ(woodBox->typeState(), TypeState::die);
  EXPECT_EQ(site->typeState(), TypeState::idle);
  EXPECT_FALSE(needs->isNeedResource());
  steps(3);
  EXPECT_EQ(held("wood"), 20);
  coinBox->onUpdateResource.unsubscribe(&coinShown, &Shown::on);
}

TEST_F(BuildSiteTest, WhatIsLeftToSendSurvivesARestartWithEmptyStacksAndClearDataStartsOver) {
  const struct {
    bool clearData;
    float woodToSend;
  } cases[] = {{false, 6.0f}, {true, 10.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clearData ? "clear data" : "plain restart");
    ASSERT_TRUE(startAfresh());
    give("Res_Wood", 4);
    steps(4);
    seconds(2.0f);  // the pieces land
    ASSERT_EQ(woodBox->amountResource(), 6.0f);

    LevelManager::isClearData = c.clearData;
    restart();
    EXPECT_EQ(woodBox->maxAmountResource(), c.woodToSend);
    EXPECT_EQ(woodBox->amountResource(), c.woodToSend);
    EXPECT_EQ(coinBox->maxAmountResource(), 5.0f);
    EXPECT_EQ(woodBox->indexResource(), 0);
    ASSERT_EQ(woodBox->amountResourceParts().size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(world().findEntity("Site/Boxes/Wood/Visible/Crate")->child(i)->activeSelf());
    }
    LevelManager::isClearData = false;
  }
}

TEST_F(BuildSiteTest, SavedRecordsAreReadEntryByEntryAndMendedWhereTheyFallShort) {
  const struct {
    const char* what;
    const char* record;
    float wood, coins;  // what the boxes start with
    std::vector<std::string> names;
    std::vector<int> amounts;  // the record after one step with one of each held
  } cases[] = {
      {"one entry for two needs",
       R"({"boxNames":["wood"],"boxAmount":[4]})",
       4,
       5,
       {"wood", "coin"},
       {3, 4}},
      {"fewer counts than names",
       R"({"boxNames":["wood","coin"],"boxAmount":[7]})",
       7,
       5,
       {"wood", "coin"},
       {6, 4}},
      // The wood box, owed nothing, finishes on the first step without a save.
      {"a count below zero",
       R"({"boxNames":["wood","coin"],"boxAmount":[-3,2]})",
       0,
       2,
       {"wood", "coin"},
       {-3, 1}},
      {"names the site does not ask for",
       R"({"boxNames":["metal"],"boxAmount":[9]})",
       10,
       5,
       {"metal", "wood", "coin"},
       {9, 9, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* key : {"needResource_Test", "coin", "wood"}) SaveDataManagar::Clear(key);
    writeSave("needResource_Test", c.record);
    ASSERT_TRUE(start());
    EXPECT_EQ(woodBox->maxAmountResource(), c.wood);
    EXPECT_EQ(coinBox->maxAmountResource(), c.coins);
    give("Res_Wood", 1);
    give("Res_Coin", 1);
    steps(1);
    EXPECT_EQ(saved().boxNames, c.names);
    EXPECT_EQ(saved().boxAmount, c.amounts);
  }
}

TEST_F(BuildSiteTest, LandingPiecesFillTheStacksOfTheirOwnBoxOnly) {
  ASSERT_TRUE(start());
  seconds(1.5f);  // the boxes have risen into place
  PoolDynamicGUI* pool = world().findFirst<PoolManager>(true)->poolDynamicGUI();
  // A crystal piece thrown at the wood box returns to its pool and counts nothing.
  const engine::Ref<DebrisMain> stray =
      pool->GetDebris(TypeDebris::crystal, glm::vec3(0.0f), woodBox->transform().position(), true);
  ASSERT_TRUE(stray);
  stray->transform().setPosition(glm::vec3(0.0f));
  seconds(2.0f);
  // The first piece of a kind given back is destroyed, later ones are parked.
  EXPECT_TRUE(!stray || !stray->entity().activeSelf());
  EXPECT_EQ(woodBox->amountResource(), 10.0f);

  // Thresholds of 10 in five stacks: 8, 6, 4, 2, 0.
  EXPECT_EQ(woodBox->amountResourceParts(), (std::vector<float>{8, 6, 4, 2, 0}));
  give("Res_Wood", 10);
  const struct {
    int landed;
    int stacksShown;
  } fills[] = {{3, 0}, {4, 1}, {7, 2}, {10, 4}};
  int landed = 0;
  for (const auto& f : fills) {
    while (landed < f.landed) {
      steps(1);
      ++landed;
      seconds(1.5f);
    }
    SCOPED_TRACE(landed);
    EXPECT_EQ(woodBox->amountResource(), 10.0f - landed);
    EXPECT_EQ(woodBox->indexResource(), f.stacksShown);
    auto* crate = world().findEntity("Site/Boxes/Wood/Visible/Crate");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(crate->child(i)->activeSelf(), i < f.stacksShown) << i;
  }
  const auto* row = world().findEntity("Site/Boxes/Wood/GUI")->getComponent<BoxGUI>()->uiResource();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->entity().child(1)->getComponent<engine::Text>()->text(), "0");

  // A box without stacks has no thresholds and still counts what lands.
  EXPECT_TRUE(coinBox->amountResourceParts().empty());
  coinBox->TakeResource();
  EXPECT_EQ(coinBox->amountResource(), 4.0f);
}

TEST_F(BuildSiteTest, ALandingVibratesOnlyWhileTheSwitchIsOn) {
  const struct {
    bool on;
    std::vector<int> durations;
  } cases[] = {{true, {20}}, {false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    ASSERT_TRUE(start());
    UISetting::Vibration = c.on;
    const std::size_t before = vibration.durations().size();
    woodBox->TakeResource();
    const std::vector<int> made(vibration.durations().begin() + static_cast<long>(before),
                                vibration.durations().end());
    EXPECT_EQ(made, c.durations);
    UISetting::Vibration = true;
  }
}

}  // namespace
