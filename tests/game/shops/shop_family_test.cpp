// The shop family: a site that stands as a shop once it is paid and its tradesman has arrived, in
// either order; reloading; the building; the panel opened by standing still at a working shop.
#include <string>
#include <vector>

#include "shop_world.hpp"

namespace {

using shop_test_support::ShopWorldTest;
using shop_test_support::TestShop;
using shop_test_support::TestShopMain;

// The hero's detection volume in the shop's front zone, and next to the waiting tradesman.
constexpr glm::vec3 kAtShop{0.0f, 0.0f, -2.0f};
constexpr glm::vec3 kAtTradesman{10.0f, 0.0f, 0.0f};

enum class Action { start, pay, fetchTradesman, cameraArrives };

struct Seen {
  TypeState state;
  bool isTradesman;
  bool isActive;
  bool buildingShown;
  bool promptShown;
  std::vector<std::string> events;
};

struct Step {
  Action action;
  Seen seen;
};

struct OrderCase {
  const char* name;
  std::vector<Step> steps;
};

const std::string kThere = "OnEndBuilding (0,13,-9) there weapon";

const OrderCase kOrders[] = {
    {"PaidFirst",
     {{Action::start, {TypeState::Nothing, false, false, false, false, {}}},
      {Action::pay,
       {TypeState::idle, false, false, false, true, {"OnStartBuilding (0,13,-9) there weapon"}}},
      {Action::fetchTradesman,
       {TypeState::idle,
        true,
        false,
        false,
        false,
        // The re-applied state and the arrival both call the camera; it takes the first.
        {"OnQuestTradesman", "OnQuest tradesman ''", kThere, kThere}}},
      {Action::cameraArrives, {TypeState::idle, true, true, true, false, {}}}}},
    {"TradesmanFirst",
     {{Action::start, {TypeState::Nothing, false, false, false, false, {}}},
      {Action::fetchTradesman,
       {TypeState::Nothing,
        true,
        false,
        false,
        false,
        {"OnQuestTradesman", "OnQuest tradesman ''"}}},
      {Action::pay, {TypeState::idle, true, false, false, false, {kThere}}},
      {Action::cameraArrives, {TypeState::idle, true, true, true, false, {}}}}},
};

class ShopOrderTest : public ShopWorldTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  TestShopMain* shop() { return find<TestShopMain>("Shop"); }

  void act(Action action) {
    switch (action) {
      case Action::start:
        ASSERT_TRUE(start());
        frames(4);
        break;
      case Action::pay:
        inventory()->AddResource(
            find<TestShopMain>("Shop")->shopConfigSO()->needInResources[0].resourceConfigSO->data(),
            3);
        placeHero(kAtShop);
        seconds(1.0f);
        placeHero({40.0f, 0.0f, 40.0f});
        frames(2);
        break;
      case Action::fetchTradesman:
        placeHero(kAtTradesman);
        // 12.2 units at 4 a second, and the turn at the end.
        seconds(5.0f);
        break;
      case Action::cameraArrives:
        EventManager::OnActiveSelfShopUI.raise(TypeShop::weapon, true);
        frames(1);
        break;
    }
  }
};

TEST_P(ShopOrderTest, StandsOnceBothHaveHappened) {
  author(TestShop(0));
  journal.take();
  for (const Step& step : GetParam().steps) {
    act(step.action);
    SCOPED_TRACE(static_cast<int>(step.action));
    TestShopMain* main = shop();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->typeState(), step.seen.state);
    EXPECT_EQ(main->isTradesman(), step.seen.isTradesman);
    EXPECT_EQ(main->isActive(), step.seen.isActive);
    EXPECT_EQ(active("Shop/Visual/Building"), step.seen.buildingShown);
    EXPECT_EQ(active("Shop/Visual/SiteModel"), !step.seen.buildingShown);
    EXPECT_EQ(active("Shop/Tradesman/Prompt"), step.seen.promptShown);
    EXPECT_EQ(journal.take(), step.seen.events);
  }
  // He stands at his post, facing the way it faces.
  const glm::vec3 at = world().findEntity("Shop/Tradesman")->transform().position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.z, -7.0f, 1e-3f);
  EXPECT_EQ(SaveDataManagar::Load<TestShopMain::Data>("Shop_Test_0").isActive, true);
}

INSTANTIATE_TEST_SUITE_P(Orders, ShopOrderTest, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

class ShopFamilyTest : public ShopWorldTest {
 protected:
  TestShopMain* shop() { return find<TestShopMain>("Shop"); }
  void pay() {
    inventory()->AddResource(shop()->shopConfigSO()->needInResources[0].resourceConfigSO->data(),
                             3);
    placeHero(kAtShop);
    seconds(1.0f);
    placeHero({40.0f, 0.0f, 40.0f});
    frames(2);
  }
};

TEST_F(ShopFamilyTest, APaidSiteFliesTheCameraOncePerSave) {
  author(TestShop(0));
  ASSERT_TRUE(start());
  frames(4);
  pay();
  EXPECT_EQ(journal.take(), std::vector<std::string>{"OnStartBuilding (0,13,-9) there weapon"});
  ASSERT_TRUE(start());
  seconds(1.0f);
  EXPECT_EQ(shop()->typeState(), TypeState::idle);
  EXPECT_TRUE(shop()->isCameraMoveToShop());
  EXPECT_EQ(journal.take(), std::vector<std::string>{});
  // The saved site still waits for its tradesman and says so.
  EXPECT_TRUE(active("Shop/Tradesman/Prompt"));
  EXPECT_FALSE(active("Shop/Visual/Building"));
}

TEST_F(ShopFamilyTest, AWorkingShopReloadedShowsItsBuildingWithoutAFlightOrThePanel) {
  writeSave("Shop_Test_0",
            R"({"typeofState":0,"isTradesman":true,"isCameraMoveToShop":true,"isActive":true})");
  writeSave("needResource_Shop_Test_0", R"({"boxNames":["wood"],"boxAmount":[0]})");
  author(TestShop(0));
  ASSERT_TRUE(start());
  seconds(1.0f);
  EXPECT_TRUE(active("Shop/Visual/Building"));
  EXPECT_FALSE(active("Shop/Visual/SiteModel"));
  EXPECT_EQ(journal.take(), std::vector<std::string>{});
  EXPECT_FALSE(find<ShopGUIParent>("Canvas/Smithy")->isOpen());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  // The tradesman of a staffed shop is at his post from the start, without a walk.
  const glm::vec3 at = world().findEntity("Shop/Tradesman")->transform().position();
  EXPECT_NEAR(at.z, -7.0f, 1e-3f);
  EXPECT_EQ(find<TradesmanMain>("Shop/Tradesman")->typeState(), TypeState::disable);
}

TEST_F(ShopFamilyTest, TheBuildingIsPutInPlaceOnce) {
  author(TestShop(0));
  ASSERT_TRUE(start());
  frames(2);
  auto* visual = find<ShopComponent::Visual>("Shop/Visual");
  visual->ImproveBuild();
  visual->ImproveBuild();
  EXPECT_EQ(visual->indexBuild(), 1u);
  EXPECT_TRUE(active("Shop/Visual/Building"));
  EXPECT_FALSE(active("Shop/Visual/SiteModel"));
  EXPECT_TRUE(shop()->isActive());
}

TEST_F(ShopFamilyTest, AShopWithoutModelsOrTradesmanStillTakesItsArrival) {
  author(TestShop(0, /*withTradesman=*/false, "[]"));
  ASSERT_TRUE(start());
  frames(4);
  pay();
  EXPECT_EQ(shop()->typeState(), TypeState::idle);
  journal.take();
  shop()->TradesmanInPlace();
  EXPECT_EQ(journal.take(), (std::vector<std::string>{kThere, kThere}));
  // No models to swap: the camera's arrival leaves the shop as it is.
  EventManager::OnActiveSelfShopUI.raise(TypeShop::weapon, true);
  EXPECT_FALSE(shop()->isActive());
}

TEST_F(ShopFamilyTest, TheSiteIsPaidFasterTheLongerTheHeroStaysAndFromScratchWhenHeComesBack) {
  author(TestShop(0));
  ASSERT_TRUE(start());
  frames(4);
  const GameResource::Data& wood =
      shop()->shopConfigSO()->needInResources[0].resourceConfigSO->data();
  inventory()->AddResource(wood, 3);
  auto* detect = find<ShopComponent::Detection>("Shop/Detect");
  placeHero(kAtShop);
  // A portion once more than 0.1 s at the pace has gathered: the third frame of 0.05 s.
  frames(2);
  EXPECT_EQ(inventory()->resourceCount("wood"), 3);
  frames(1);
  EXPECT_EQ(inventory()->resourceCount("wood"), 2);
  EXPECT_FLOAT_EQ(detect->increaseCountValue(), 1.0125f);
  // At 1.0125 two frames are enough.
  frames(2);
  EXPECT_EQ(inventory()->resourceCount("wood"), 1);
  placeHero({40.0f, 0.0f, 40.0f});
  frames(1);
  EXPECT_FLOAT_EQ(detect->increaseCountValue(), 1.0f);
  EXPECT_EQ(inventory()->resourceCount("wood"), 1);
  // The hero's death stops the payment while he still stands there.
  placeHero(kAtShop);
  frames(1);
  EventManager::OnPlayerDied.raise();
  const int left = inventory()->resourceCount("wood");
  frames(10);
  EXPECT_EQ(inventory()->resourceCount("wood"), left);
}

// The panel opens after the hero has stood still at a working shop for more than half a second.
struct StandCase {
  const char* name;
  float movingSeconds;
  float idleSeconds;
  bool open;
};

const StandCase kStands[] = {
    {"KeepsMoving", 1.0f, 0.0f, false},
    {"StopsForALittle", 0.5f, 0.4f, false},
    {"StandsStill", 0.5f, 0.6f, true},
};

class ShopPanelTest : public ShopWorldTest, public ::testing::WithParamInterface<StandCase> {
 protected:
  void SetUp() override {
    ShopWorldTest::SetUp();
    writeSave("Shop_Test_0",
              R"({"typeofState":0,"isTradesman":true,"isCameraMoveToShop":true,"isActive":true})");
    writeSave("needResource_Shop_Test_0", R"({"boxNames":["wood"],"boxAmount":[0]})");
    author(TestShop(0));
  }
  // Frames of the hero in a state, as his movement would keep it.
  void hold(TypeState state, float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) {
      hero()->ChangeState(state);
      frames(1);
    }
  }
  ShopGUIParent* panel() { return find<ShopGUIParent>("Canvas/Smithy"); }
};

TEST_P(ShopPanelTest, OpensAfterTheHeroStandsStill) {
  ASSERT_TRUE(start());
  seconds(0.5f);
  placeHero(kAtShop);
  hold(TypeState::move, GetParam().movingSeconds);
  hold(TypeState::idle, GetParam().idleSeconds);
  EXPECT_EQ(panel()->isOpen(), GetParam().open);
  EXPECT_FLOAT_EQ(timeScale(), GetParam().open ? 0.0f : 1.0f);
  EXPECT_EQ(active("Canvas/Smithy/Content"), GetParam().open);
  EXPECT_EQ(find<engine::Text>("Canvas/Smithy/Content/Header")->text(), "Smithy");
}

INSTANTIATE_TEST_SUITE_P(Stands, ShopPanelTest, ::testing::ValuesIn(kStands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopPanelTest, ClosedByHandItStaysShutUntilTheHeroComesBack) {
  ASSERT_TRUE(start());
  seconds(0.5f);
  placeHero(kAtShop);
  hold(TypeState::idle, 0.6f);
  ASSERT_TRUE(panel()->isOpen());
  journal.take();
  panel()->ExitBtn();
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(journal.take(), std::vector<std::string>{"OnEndBuilding (0,0,0) back weapon"});
  hold(TypeState::idle, 1.0f);
  EXPECT_FALSE(panel()->isOpen());
  placeHero({40.0f, 0.0f, 40.0f});
  hold(TypeState::idle, 0.2f);
  placeHero(kAtShop);
  hold(TypeState::idle, 0.6f);
  EXPECT_TRUE(panel()->isOpen());
}

}  // namespace
