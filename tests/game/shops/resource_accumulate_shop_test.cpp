// The accumulating shop: production cycles up to the capacity, the tutorial's full and still
// shop, the hand-over at the pile, upgrades and their prices, and the pile's pieces.
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/shops/resource_accumulate_animation_event.hpp"
#include "game/shops/resource_accumulate_shop_gui.hpp"
#include "game/shops/resource_accumulate_shop_visual.hpp"
#include "shop_world.hpp"

namespace {

using shop_test_support::ShopWorldTest;

constexpr glm::vec3 kAtPile{3.6f, 0.0f, -1.6f};
constexpr glm::vec3 kAtPanel{0.0f, 0.0f, -2.1f};
// Far from both zones, so placing the hero here ends his contact with the pile and the panel.
constexpr glm::vec3 kAway{40.0f, 0.0f, 40.0f};
constexpr const char* kInfo = "Canvas/Sawmill/Content/Window/Spawn/T_UIAccInfo";

// The shipped Sawyer at the origin, standing and staffed, with a test configuration: a cycle of
// 60 s, a piece every 0.52 s at the base pace, upgrades from 100 by 50 up to level 3.
class AccumulateShopTest : public ShopWorldTest {
 protected:
  // The order matters: the base fixture copies the shipped content first, then the test's shop
  // record replaces it. Nothing is started here, so each test can still write its own save before
  // it calls start().
  void SetUp() override {
    ShopWorldTest::SetUp();
    // Overwrites the shipped record copied by the fixture.
    writeContent("content/config/Shop_AccTree.json", R"({"type": "ResourceAccumulateShopConfigSO",
      "id": "Shop_AccTree", "fields": {"needInResources": [{"resourceConfigSO": "Res_Wood",
      "amount": 40}], "intervalTakeResource": 0.52, "maxLevel": 3, "currencyPrice": "Res_Wood",
      "startPrice": 100, "improvePrice": 50, "accumulateTime": 60, "maxPerMin": 5,
      "improvePerMin": 2, "maxPerMax": 20, "improvePerMax": 10}})");
    // The key is "needResource_" followed by the shop's own save key. An amount of 0 leaves
    // nothing to pay, so the shop does not start as a building site.
    writeSave("needResource_Shop_Accumulated_wood0", R"({"boxNames":["wood"],"boxAmount":[0]})");
    author(R"({"name": "Sawyer", "template": "T_ShopSawyer"})");
  }
  // The working shop's record; `tutorDone` says whether the Sawmill's tutorial has run.
  void standing(bool tutorDone, int resourceCount = 0) {
    // Call this before start(), which reads the record. The numbers repeat those of the
    // configuration written in SetUp: level 1, price 100, 5 per cycle up to 20. A change to one
    // set has to be made in the other as well.
    writeSave("Shop_Accumulated_wood0",
              std::string(R"({"typeofState":0,"accumulateResourceData":{"resourceName":"wood",)") +
                  R"("icon":"Spr_Wood"},"level":1,"maxLevel":3,"price":100,"resourceCount":)" +
                  std::to_string(resourceCount) +
                  R"(,"isTradesman":true,"isCameraMoveToShop":true,"maxPerMin":5,)" +
                  R"("improvePerMin":2,"maxPerMax":20,"improvePerMax":10,"isActive":true,)" +
                  R"("isTutorTree":)" + (tutorDone ? "true" : "false") + "}");
  }
  // Looked up on each call instead of being kept, because a test may call start() a second time
  // and must then reach the relaunched shop.
  ResourceAccumulateShop* logic() { return find<ResourceAccumulateShop>("Sawyer/Logic"); }
  ResourceAccumulateShopMain* main() { return find<ResourceAccumulateShopMain>("Sawyer"); }
  int wood() { return inventory()->resourceCount("wood"); }
  // Needs a started world, since the resource comes from the shop's loaded configuration. To reach
  // an exact total, callers pass the target minus wood().
  void giveWood(int amount) {
    inventory()->AddResource(main()->resourceAccumulateConfigSO()->currencyPrice->data(), amount);
  }
  std::string textOf(const std::string& path) { return find<engine::Text>(path.c_str())->text(); }
  // Counts over the fixed names Piece0 to Piece5, so the loop bound has to follow the number of
  // pieces in the template.
  int piecesShown() {
    int shown = 0;
    for (int i = 0; i < 6; ++i) {
      shown += active(("Sawyer/Visual/Pile/Piece" + std::to_string(i)).c_str()) ? 1 : 0;
    }
    return shown;
  }
};

TEST_F(AccumulateShopTest, StockGrowsEachCycleAndStopsAtTheCapacity) {
  standing(/*tutorDone=*/true, /*resourceCount=*/12);
  ASSERT_TRUE(start());
  // The stock is saved but never read back: every start after the tutorial begins empty.
  EXPECT_EQ(logic()->resourceCount(), 0u);
  // Moves every later sample half a second past the end of a cycle, so that rounding in the summed
  // frame times cannot decide whether a cycle is counted.
  seconds(0.5f);
  std::vector<std::uint32_t> stock;
  for (int minute = 0; minute < 5; ++minute) {
    seconds(60.0f);
    stock.push_back(logic()->resourceCount());
  }
  // Each 60 s cycle adds 5. The fourth reaches the capacity of 20 and the fifth adds nothing.
  EXPECT_EQ(stock, (std::vector<std::uint32_t>{5, 10, 15, 20, 20}));
  EXPECT_EQ(main()->data().resourceCount, 20u);
  // A full shop keeps its bar cycling.
  seconds(30.0f);
  // By now 0.5 + 300 + 30 = 330.5 s have run, which is 30.5 s into the sixth cycle. That is about
  // half of 60 s and lies within the tolerance of 0.02.
  EXPECT_NEAR(find<engine::Image>("Sawyer/GUI/Bar/Fill")->fillAmount(), 0.5f, 0.02f);
}

TEST_F(AccumulateShopTest, ACycleFillsUpToTheCapacityAndNoFurther) {
  standing(true);
  ASSERT_TRUE(start());
  // Two short of the capacity, so a cycle of 5 would reach 23 and has to be cut to 20. Setting 23
  // directly below is cut in the same way.
  logic()->SetResourceCount(18);
  seconds(60.5f);
  EXPECT_EQ(logic()->resourceCount(), 20u);
  logic()->SetResourceCount(23);
  EXPECT_EQ(logic()->resourceCount(), 20u);
}

struct TutorCase {
  const char* name;
  bool tutorDone;
  float seconds;
  std::uint32_t stock;
};

// Before the tutorial the stock is the full capacity of 20, both at once and after 130 s, which is
// more than two cycles. After it, the shop starts at 0 and has 5 once the first cycle of 60 s has
// ended.
const TutorCase kTutors[] = {
    {"BeforeTheTutorialFull", false, 0.0f, 20},
    {"BeforeTheTutorialNothingMade", false, 130.0f, 20},
    {"AfterTheTutorialEmpty", true, 0.0f, 0},
    {"AfterTheTutorialMaking", true, 60.5f, 5},
};

class AccumulateTutorTest : public AccumulateShopTest,
                            public ::testing::WithParamInterface<TutorCase> {};

TEST_P(AccumulateTutorTest, StartsFullAndStillUntilTheTutorialHasRun) {
  // The saved resourceCount is 0 in every case, so the 20 expected before the tutorial cannot come
  // from the record.
  standing(GetParam().tutorDone);
  ASSERT_TRUE(start());
  seconds(GetParam().seconds);
  EXPECT_EQ(logic()->resourceCount(), GetParam().stock);
}

// The case name becomes part of the test's name, so it has to be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Tutors, AccumulateTutorTest, ::testing::ValuesIn(kTutors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccumulateShopTest, PiecesComeFasterAtThePileAndThePanelZoneRestartsThePace) {
  // With the tutorial still due the shop is full and produces nothing, so the hand-over alone
  // changes the stock from 20.
  standing(false);
  ASSERT_TRUE(start());
  frames(2);
  const int before = wood();
  placeHero(kAtPile);
  // The contact comes with the frame's physics step; a piece once 0.52 s at the pace passed.
  frames(10);
  // Ten frames make 0.50 s, short of the 0.52 s interval; the eleventh makes 0.55 s and brings the
  // piece.
  EXPECT_EQ(wood(), before);
  frames(1);
  EXPECT_EQ(wood(), before + 1);
  EXPECT_EQ(logic()->resourceCount(), 19u);
  EXPECT_EQ(main()->data().resourceCount, 19u);
  // The next gap is 0.52 / 1.0125 s: still 11 frames of 0.05 s.
  frames(10);
  // This also shows that the timer restarts from zero. If the surplus 0.03 s of the first piece
  // were carried over, the second would already come in the tenth frame: 0.03 + 10 * 0.05 * 1.0125
  // = 0.536, which is more than 0.52.
  EXPECT_EQ(wood(), before + 1);
  frames(1);
  EXPECT_EQ(wood(), before + 2);
  // Each piece multiplies the pace by 1.0125, so two pieces leave it at about 1.0252.
  EXPECT_NEAR(logic()->increaseCountValue(), 1.0125f * 1.0125f, 1e-5f);
  // Leaving the pile keeps the pace; the panel zone restarts it.
  placeHero(kAway);
  frames(2);
  EXPECT_NEAR(logic()->increaseCountValue(), 1.0125f * 1.0125f, 1e-5f);
  placeHero(kAtPanel);
  frames(2);
  EXPECT_FLOAT_EQ(logic()->increaseCountValue(), 1.0f);
}

TEST_F(AccumulateShopTest, StandingInBothZonesGivesNothing) {
  standing(false);
  ASSERT_TRUE(start());
  frames(2);
  placeHero(kAtPile);
  // Long enough for the contact to register, yet 0.10 s is well short of the 0.52 s a first piece
  // takes, so the stock is still whole when the second report comes.
  frames(2);
  // The panel zone's report, as it comes when the hero stands in both.
  logic()->UpdateTarget(hero());
  const int before = wood();
  // At the pile alone this would be time for five pieces, so an unchanged count means the
  // hand-over is really held back.
  seconds(3.0f);
  EXPECT_EQ(wood(), before);
  EXPECT_EQ(logic()->resourceCount(), 20u);
}

// One run with the static tutorial flag left unset and one with it set while the game runs; the
// last field is what the save must hold after a piece was taken.
struct FlagCase {
  const char* name;
  bool flagDuringRun;
  bool storedAfterAPiece;
};

const FlagCase kFlags[] = {
    {"TutorialStillDue", false, false},
    {"TutorialRunThisRun", true, true},
};

class AccumulateFlagTest : public AccumulateShopTest,
                           public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AccumulateFlagTest, TheFirstPieceAfterTheTutorialStoresItsFlag) {
  standing(false);
  ASSERT_TRUE(start());
  frames(2);
  // As the shade window leaves it.
  ResourceAccumulateShopMain::IsTutorTree = GetParam().flagDuringRun;
  // Changing the static flag does not write the record. The file keeps the old value until
  // something saves the shop, which here is the first piece taken.
  EXPECT_FALSE(SaveDataManagar::Load<ResourceAccumulateShopMain::Data>("Shop_Accumulated_wood0")
                   .isTutorTree);
  placeHero(kAtPile);
  // One second is 20 frames. The first piece comes in the eleventh and a second would need the
  // twenty-second, so exactly one piece is taken.
  seconds(1.0f);
  EXPECT_EQ(
      SaveDataManagar::Load<ResourceAccumulateShopMain::Data>("Shop_Accumulated_wood0").isTutorTree,
      GetParam().storedAfterAPiece);
  // The production animation runs again once the tutorial is over.
  EXPECT_EQ(find<engine::Animator>("Sawyer/Visual/Building/Anim")->enabled(),
            GetParam().flagDuringRun);
}

INSTANTIATE_TEST_SUITE_P(Flags, AccumulateFlagTest, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.name); });

// The wood held and the number of presses go in; the other fields are the saved level and price,
// the wood left and the panel's texts afterwards.
struct UpgradeCase {
  const char* name;
  int wood;
  int presses;
  std::uint32_t level;
  int price;
  int woodLeft;
  std::string header;
  std::string priceHeader;
  std::string perCycle;  // now and next
  std::string capacity;
};

// At level n the price is 100 + 50 * (n - 1), a cycle makes 5 + 2 * (n - 1) and the capacity is 20
// + 10 * (n - 1). Holding exactly the price is enough, while 99 buys nothing and costs nothing. In
// the last case two presses cost 100 + 150 and leave 250; the third is refused at level 3 although
// 200 could be paid. The texts still preview the values of level 4 there.
const UpgradeCase kUpgrades[] = {
    {"ExactlyThePrice", 100, 1, 2, 150, 0, "Sawmill lvl 2", "Upgrade to lvl 3", "7>9", "30>40"},
    {"OneShort", 99, 1, 1, 100, 99, "Sawmill lvl 1", "Upgrade to lvl 2", "5>7", "20>30"},
    {"UpToTheCap", 500, 3, 3, 200, 250, "Sawmill lvl 3", "Upgrade to lvl 4", "9>11", "40>50"},
};

class AccumulateUpgradeTest : public AccumulateShopTest,
                              public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(AccumulateUpgradeTest, ChargesThePriceAndRaisesTheLevel) {
  standing(true);
  ASSERT_TRUE(start());
  frames(2);
  // Tops the inventory up to the case's exact amount, whatever the run began with.
  giveWood(GetParam().wood - wood());
  // The panel's content comes to life when the panel first opens.
  find<ShopGUIParent>("Canvas/Sawmill")->Open();
  frames(12);
  auto* upgrade = find<engine::Button>((std::string(kInfo) + "/Upgrade").c_str());
  ASSERT_NE(upgrade, nullptr);
  // Raises the click directly, so no pointer input is needed and all presses happen within one
  // frame.
  for (int i = 0; i < GetParam().presses; ++i) upgrade->onClick.raise();
  // Read from the save without a relaunch, so an upgrade has to be stored as soon as it is bought.
  const ResourceAccumulateShopMain::Data saved =
      SaveDataManagar::Load<ResourceAccumulateShopMain::Data>("Shop_Accumulated_wood0");
  EXPECT_EQ(saved.level, GetParam().level);
  EXPECT_EQ(saved.price, GetParam().price);
  EXPECT_EQ(wood(), GetParam().woodLeft);
  const std::string info(kInfo);
  EXPECT_EQ(textOf("Canvas/Sawmill/Content/Window/Header"), GetParam().header);
  EXPECT_EQ(textOf(info + "/PriceHeader"), GetParam().priceHeader);
  EXPECT_EQ(textOf(info + "/Upgrade/Price"), std::to_string(GetParam().price));
  EXPECT_EQ(textOf(info + "/PerCycle/Now") + ">" + textOf(info + "/PerCycle/Next"),
            GetParam().perCycle);
  EXPECT_EQ(textOf(info + "/Capacity/Now") + ">" + textOf(info + "/Capacity/Next"),
            GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, AccumulateUpgradeTest, ::testing::ValuesIn(kUpgrades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccumulateShopTest, AnUpgradeRaisesProductionAndCapacity) {
  standing(true);
  ASSERT_TRUE(start());
  frames(2);
  giveWood(100 - wood());
  find<ShopGUIParent>("Canvas/Sawmill")->Open();
  frames(12);
  find<engine::Button>((std::string(kInfo) + "/Upgrade").c_str())->onClick.raise();
  // The shop family's panel tests find the time scale at 0 while a panel is open, so the panel has
  // to be closed before a production cycle can run.
  find<ShopGUIParent>("Canvas/Sawmill")->Close();
  seconds(60.5f);
  EXPECT_EQ(logic()->resourceCount(), 7u);
  // Far above any capacity here, so the value that remains is the raised limit itself: 20 + 10 =
  // 30.
  logic()->SetResourceCount(100);
  EXPECT_EQ(logic()->resourceCount(), 30u);
}

// With six pieces and a capacity of 20 the pieces stand for 3, 6, 9, 12, 15 and 18.
struct PileCase {
  const char* name;
  std::uint32_t stock;
  int shown;
};

// The comparison is strict: a stock of 3 does not pass the first share of 3, and 4 does. A stock
// of 10 passes 3, 6 and 9, and 20 passes all six shares.
const PileCase kPiles[] = {
    {"AtTheFirstThreshold", 3, 0},
    {"JustPastIt", 4, 1},
    {"PastThree", 10, 3},
    {"Full", 20, 6},
};

class AccumulatePileTest : public AccumulateShopTest,
                           public ::testing::WithParamInterface<PileCase> {};

TEST_P(AccumulatePileTest, APieceShowsOnceTheStockPassesItsShare) {
  standing(true);
  ASSERT_TRUE(start());
  frames(2);
  EXPECT_EQ(piecesShown(), 0);
  logic()->SetResourceCount(GetParam().stock);
  // Raised by hand because the stock was set directly and not by a finished cycle. The pile must
  // not change yet: new pieces wait for the end of the building's animation.
  logic()->onAddResource.raise(GetParam().stock);
  EXPECT_EQ(piecesShown(), 0);
  find<ResourceAccumulateAnimationEvent>("Sawyer/Visual/Building/Anim")->EndAnimation();
  EXPECT_EQ(piecesShown(), GetParam().shown);
  EXPECT_EQ(find<ResourceAccumulateShopVisual>("Sawyer/Visual")->amountResources(),
            (std::vector<float>{3, 6, 9, 12, 15, 18}));
}

INSTANTIATE_TEST_SUITE_P(Piles, AccumulatePileTest, ::testing::ValuesIn(kPiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccumulateShopTest, ANewBuildingBeforeTheTutorialShowsItsWholePileStill) {
  standing(false);
  // Replaces the record that standing(false) has just written. The shop is staffed but not yet
  // active, so its building still has to be put up by the event raised below. The record names no
  // tutorial flag and no stock, and the full pile is expected all the same.
  writeSave(
      "Shop_Accumulated_wood0",
      R"({"typeofState":0,"accumulateResourceData":{"resourceName":"wood","icon":"Spr_Wood"},)"
      R"("level":1,"maxLevel":3,"price":100,"isTradesman":true,"isCameraMoveToShop":true,)"
      R"("maxPerMin":5,"improvePerMin":2,"maxPerMax":20,"improvePerMax":10,"isActive":false})");
  ASSERT_TRUE(start());
  frames(2);
  // Stands for the camera's arrival at the shop, which puts up the building. The six pieces show
  // at once, without the EndAnimation call that a growing stock needs.
  EventManager::OnActiveSelfShopUI.raise(TypeShop::accumulateTree, true);
  EXPECT_EQ(piecesShown(), 6);
  EXPECT_FALSE(find<engine::Animator>("Sawyer/Visual/Building/Anim")->enabled());
  EXPECT_TRUE(active("Sawyer/GUI/Bar"));
  // Taking a piece lowers the stock and hides the top piece.
  logic()->SetResourceCount(17);
  // A removal changes the pile immediately. 17 passes the share of 15 but not that of 18, so five
  // pieces remain.
  logic()->onRemoveResource.raise(17);
  EXPECT_EQ(piecesShown(), 5);
  // Closing the first panel of the kind starts its tutorial instead of sending the camera back.
  journal.take();
  find<ShopGUIParent>("Canvas/Sawmill")->ExitBtn();
  // The whole journal is compared, so an additional OnEndBuilding event for the camera's way back
  // would fail the test too.
  EXPECT_EQ(journal.take(),
            std::vector<std::string>{"OnTutorAccumulate (2,13,-9) there accumulateTree"});
}

TEST_F(AccumulateShopTest, ItsRecordLoadsWholeAndTheIconComesFromTheConfiguration) {
  const std::string record =
      R"({"typeofState":0,"accumulateResourceData":{"typeofObject":0,"typeofWeapon":1,)"
      R"("resourceName":"wood","icon":"Spr_Wood"},"level":2,"maxLevel":3,"price":150,)"
      R"("resourceCount":4,"isTradesman":true,"isCameraMoveToShop":true,"maxPerMin":7,)"
      R"("improvePerMin":2,"maxPerMax":30,"improvePerMax":10,"isActive":true,)"
      R"("isTutorTree":true,"isTutorCrystal":false})";
  // Unlike the record from standing(), this one holds both tutorial flags and the resource's type
  // fields, with the values of level 2: price 150, 7 per cycle and a capacity of 30.
  writeSave("Shop_Accumulated_wood0", record);
  ASSERT_TRUE(start());
  frames(2);
  EXPECT_EQ(main()->data().accumulateResourceData.icon,
            main()->resourceAccumulateConfigSO()->currencyPrice->data().icon);
  EXPECT_EQ(main()->data().level, 2u);
  EXPECT_TRUE(ResourceAccumulateShopMain::IsTutorTree);
  // Saved again and read again on a relaunch, the file is never set aside.
  logic()->SetResourceCount(9);
  // The second start is the relaunch: it reads the file that the running shop has written, not the
  // text composed above.
  ASSERT_TRUE(start());
  frames(2);
  EXPECT_FALSE(setAside("Shop_Accumulated_wood0"));
  EXPECT_NE(main()->data().accumulateResourceData.icon, nullptr);
}

TEST_F(AccumulateShopTest, APileWithoutPiecesAndABarWithoutLengthShowNothing) {
  standing(true);
  ASSERT_TRUE(start());
  frames(2);
  engine::Entity* pile = world().findEntity("Sawyer/Visual/Pile");
  // Always takes the first child, because the remaining ones move up. The frame inside the loop
  // lets each removal take effect before the children are counted again.
  while (pile->transform().childCount() > 0) {
    engine::Entity& piece = pile->transform().child(0)->entity();
    piece.destroy();
    frames(1);
  }
  logic()->SetResourceCount(12);
  logic()->onAddResource.raise(12);
  find<ResourceAccumulateAnimationEvent>("Sawyer/Visual/Building/Anim")->EndAnimation();
  EXPECT_TRUE(find<ResourceAccumulateShopVisual>("Sawyer/Visual")->amountResources().empty());
  auto* gui = find<ResourceAccumulateShopGUI>("Sawyer/GUI");
  auto* fill = find<engine::Image>("Sawyer/GUI/Bar/Fill");
  // Sets the bar to a known half first, so the 0 expected below has to be written and cannot be
  // left over. No frame runs in between, as the working shop moves the bar itself.
  gui->UpdateCooldownBar(1.0f, 2.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  // A plain 3 / 0 would be infinite in floating point; a cooldown without length has to give an
  // empty bar instead.
  gui->UpdateCooldownBar(3.0f, 0.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

// The shipped Miner: the crystal kind under its own key, price and panel.
TEST_F(ShopWorldTest, TheMinerIsRaisedForCrystalsAndMakesThem) {
  // Built on the base fixture and without any save, so the shipped configuration applies and the
  // shop begins as an unpaid site.
  author(R"({"name": "Miner", "template": "T_ShopMiner"})");
  ASSERT_TRUE(start());
  frames(4);
  auto* miner = find<ResourceAccumulateShopMain>("Miner");
  EXPECT_EQ(miner->saveDataKey(), "Shop_Accumulated_crystal0");
  // The start itself writes this record with the full price, 30 of the first resource and 20 of
  // the second. Exactly these amounts are handed to the hero below.
  EXPECT_EQ(
      SaveDataManagar::Load<NeedResourceComponent::Data>("needResource_Shop_Accumulated_crystal0")
          .boxAmount,
      (std::vector<int>{30, 20}));
  const auto* config = miner->resourceAccumulateConfigSO();
  inventory()->AddResource(config->needInResources[0].resourceConfigSO->data(), 30);
  inventory()->AddResource(config->needInResources[1].resourceConfigSO->data(), 20);
  placeHero({0.0f, 0.0f, -2.1f});
  seconds(8.0f);
  EXPECT_EQ(miner->typeState(), TypeState::idle);
  // Reports the tradesman as arrived without his walk. The shop becomes active once this and the
  // camera's arrival, raised next, have both happened.
  miner->TradesmanInPlace();
  EventManager::OnActiveSelfShopUI.raise(TypeShop::accumulateCrystal, true);
  EXPECT_TRUE(miner->isActive());
  EXPECT_EQ(find<engine::Text>("Canvas/Mine/Content/Window/Header")->text(), "Crystal mine lvl 1");
  // Before its tutorial it stands full with its 18 crystals; after it, it makes 3 every 30 s.
  auto* logic = find<ResourceAccumulateShop>("Miner/Logic");
  EXPECT_EQ(logic->resourceCount(), 18u);
  ResourceAccumulateShopMain::IsTutorCrystal = true;
  find<ShopGUIParent>("Canvas/Mine")->ExitBtn();
  // Emptied so that the final count is purely what the one cycle makes. The hero is then moved
  // away, so that he cannot take pieces from the pile meanwhile.
  logic->SetResourceCount(0);
  placeHero({40.0f, 0.0f, 40.0f});
  frames(2);
  // Enters the idle state again now that the crystal tutorial's flag is set, so that the shop
  // starts producing. 30.5 s then cover one cycle of 30 s and give 3 crystals.
  logic->OnState(TypeState::idle);
  seconds(30.5f);
  EXPECT_EQ(logic->resourceCount(), 3u);
}

}  // namespace
