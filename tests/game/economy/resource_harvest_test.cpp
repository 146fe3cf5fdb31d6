// Trees and rocks as the hero meets them: what a hit yields, how stages fall, death and regrowth.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/layers.hpp"
#include "game/pools/pool_game_resource.hpp"
#include "resource_world.hpp"

namespace {

using resource_test_support::Placed;
using resource_test_support::ResourceWorldTest;

struct HitCase {
  const char* label;
  float damage;
  float critical;
  float healthLeftBefore;  // the hit lands on an object already worn down to this
  std::size_t pieces;      // debris pieces, and as many icons
  int gained;
};

class ResourceHitTest : public ResourceWorldTest, public ::testing::WithParamInterface<HitCase> {};

// The inventory gains the whole hit (capped only at the object's total health), and one piece
// and one icon fly per started unit of damage.
TEST_P(ResourceHitTest, YieldsTheHitAtOnceWithOnePiecePerStartedUnit) {
  const HitCase& c = GetParam();
  Placed tree = place("T_TestTree", {4.0f, 0.0f, 0.0f});
  ASSERT_NE(tree.health, nullptr);
  tree.health->setHealth(c.healthLeftBefore);
  const int before = inventory("wood");
  const std::size_t debrisBefore = liveDebris();
  const std::size_t iconsBefore = liveIcons();

  tree.health->TakeDamage(c.damage, c.critical);

  EXPECT_EQ(liveDebris() - debrisBefore, c.pieces);
  EXPECT_EQ(liveIcons() - iconsBefore, c.pieces);
  EXPECT_EQ(inventory("wood") - before, c.gained);
  for (DebrisMain* piece : world().findAll<DebrisMain>()) {
    EXPECT_FLOAT_EQ(piece->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(piece->transform().position().z, 0.0f);
    EXPECT_GE(piece->transform().position().y, 2.0f);
    EXPECT_LE(piece->transform().position().y, 4.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Hits, ResourceHitTest,
                         ::testing::Values(HitCase{"Fraction", 2.5f, 0.0f, 100.0f, 3, 2},
                                           HitCase{"WithCritical", 10.0f, 2.0f, 100.0f, 12, 12},
                                           HitCase{"BeyondWhatIsLeft", 30.0f, 0.0f, 10.0f, 30, 30},
                                           HitCase{"BeyondTheTotal", 150.0f, 0.0f, 100.0f, 150,
                                                   100}),
                         [](const auto& info) { return std::string(info.param.label); });

struct StageCase {
  const char* label;
  const char* templateName;
  std::vector<float> hits;
  int indexHealth;
  bool dead;
  std::vector<bool> shown;
};

class ResourceStageTest : public ResourceWorldTest,
                          public ::testing::WithParamInterface<StageCase> {};

// 100 health in 4 stages: thresholds 75, 50, 25; the object dies below 25 with the last stage
// left. Wood shows one stage at a time, rocks lose theirs from the top.
TEST_P(ResourceStageTest, StagesFallBelowEvenlySpacedThresholds) {
  const StageCase& c = GetParam();
  Placed unit = place(c.templateName);
  ASSERT_NE(unit.health, nullptr);
  EXPECT_EQ(unit.health->amountHealthParts(), (std::vector<float>{75.0f, 50.0f, 25.0f}));

  for (float hit : c.hits) unit.health->TakeDamage(hit, 0.0f);

  EXPECT_EQ(unit.health->indexHealth(), c.indexHealth);
  EXPECT_EQ(unit.main->typeState() == TypeState::die, c.dead);
  EXPECT_EQ(unit.stagesShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ResourceStageTest,
    ::testing::Values(
        StageCase{"TreeAtThreshold", "T_TestTree", {25.0f}, 0, false, {1, 0, 0, 0}},
        StageCase{"TreeJustBelow", "T_TestTree", {25.5f}, 1, false, {0, 1, 0, 0}},
        StageCase{"TreeTwoStagesInOneHit", "T_TestTree", {51.0f}, 2, false, {0, 0, 1, 0}},
        StageCase{"TreeDiesBelowAQuarter", "T_TestTree", {40.0f, 36.0f}, 3, true, {0, 0, 0, 1}},
        StageCase{"TreeAtAQuarterStands", "T_TestTree", {75.0f}, 2, false, {0, 0, 1, 0}},
        StageCase{"RockLosesItsTop", "T_TestRock", {26.0f}, 1, false, {0, 1, 1, 1}},
        StageCase{"RockKeepsItsBaseWhenDead", "T_TestRock", {80.0f}, 3, true, {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

// The killing hit: death announced once, the hero can no longer target it, further hits count
// for nothing; after the cool-down it grows back and becomes a target again only once its
// emerging animation has ended.
TEST_F(ResourceWorldTest, DiesOnceAndGrowsBackAfterItsCoolDown) {
  Placed tree = place("T_TestTree");
  seconds(0.6f);  // its first emerging, at the world's start, is over
  tree.health->TakeDamage(80.0f, 0.0f);
  ASSERT_EQ(tree.main->typeState(), TypeState::die);
  EXPECT_EQ(hub.deaths, (std::vector<GameResourceComponent::Main*>{tree.main}));
  EXPECT_EQ(hub.questResources, (std::vector<std::string>{"wood"}));
  EXPECT_EQ(hub.quests, (std::vector<std::string>{"resource:wood"}));
  EXPECT_FALSE(tree.detect->enabled());
  EXPECT_FALSE(tree.detect->entity().getComponent<engine::Collider>()->enabled());
  EXPECT_EQ(inventory("wood"), 80);

  tree.health->TakeDamage(10.0f, 0.0f);
  EXPECT_EQ(inventory("wood"), 80);
  EXPECT_EQ(hub.deaths.size(), 1u);

  seconds(1.9f);
  EXPECT_EQ(tree.main->typeState(), TypeState::die);
  seconds(0.2f);
  EXPECT_EQ(tree.main->typeState(), TypeState::revival);
  EXPECT_TRUE(tree.health->isLifing());
  EXPECT_FLOAT_EQ(tree.health->health(), 100.0f);
  EXPECT_EQ(tree.stagesShown(), (std::vector<bool>{1, 0, 0, 0}));
  EXPECT_FALSE(tree.detect->enabled()) << "targetable while still emerging";

  seconds(0.8f);
  EXPECT_TRUE(tree.detect->enabled());
  EXPECT_TRUE(tree.detect->entity().getComponent<engine::Collider>()->enabled());
  tree.health->TakeDamage(30.0f, 0.0f);
  EXPECT_EQ(inventory("wood"), 110);
  EXPECT_EQ(tree.health->indexHealth(), 1);
}

TEST_F(ResourceWorldTest, ARockGrowsBackWithEveryStage) {
  Placed rock = place("T_TestRock");
  rock.health->TakeDamage(99.0f, 0.0f);
  ASSERT_EQ(rock.main->typeState(), TypeState::die);
  EXPECT_EQ(inventory("gold"), 99);
  seconds(3.0f);
  EXPECT_EQ(rock.main->typeState(), TypeState::revival);
  EXPECT_EQ(rock.stagesShown(), (std::vector<bool>{1, 1, 1, 1}));
  EXPECT_TRUE(rock.detect->enabled());
}

struct AuthoredCase {
  const char* templateName;
  const char* resourceName;
  TypeWeapon tool;
  float maxHealth;
  std::vector<bool> shownAtStart;
};

class AuthoredResourceTest : public ResourceWorldTest,
                             public ::testing::WithParamInterface<AuthoredCase> {};

// The templates as authored: found by the hero on the Resource layer, felled by their tool and
// yielding their resource, the last stage left standing.
TEST_P(AuthoredResourceTest, StandsAsATargetAndYieldsItsResource) {
  const AuthoredCase& c = GetParam();
  Placed unit = place(c.templateName);
  ASSERT_NE(unit.main, nullptr);
  ASSERT_NE(unit.detect, nullptr);
  seconds(0.6f);
  EXPECT_EQ(unit.main->gameResourceData().resourceName, c.resourceName);
  EXPECT_EQ(unit.main->gameResourceData().typeofWeapon, c.tool);
  EXPECT_EQ(unit.detect->entity().layer(), Layers::ResourceIndex);
  EXPECT_TRUE(unit.detect->entity().getComponent<engine::Collider>()->isTrigger());
  EXPECT_TRUE(unit.detect->enabled());
  EXPECT_EQ(unit.stagesShown(), c.shownAtStart);
  EXPECT_FALSE(unit.root->child(3)->activeSelf()) << "the marker waits for the first hit";

  unit.health->TakeDamage(c.maxHealth, 0.0f);
  EXPECT_EQ(unit.main->typeState(), TypeState::die);
  EXPECT_EQ(inventory(c.resourceName), static_cast<int>(c.maxHealth));
  EXPECT_EQ(unit.stagesShown(), (std::vector<bool>{0, 0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Authored, AuthoredResourceTest,
    ::testing::Values(AuthoredCase{"T_Tree", "wood", TypeWeapon::axe, 20.0f, {1, 0, 0, 0}},
                      AuthoredCase{
                          "T_RockCrystal", "crystal", TypeWeapon::pick, 30.0f, {1, 1, 1, 1}},
                      AuthoredCase{"T_RockGold", "gold", TypeWeapon::pick, 30.0f, {1, 1, 1, 1}},
                      AuthoredCase{"T_RockMetal", "metal", TypeWeapon::pick, 30.0f, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.resourceName); });

// Trees and rocks are placed in the scene, but the pool hands them out by resource name too; the
// first one given back is destroyed, the next is kept for the next take.
TEST_F(ResourceWorldTest, ThePoolHandsOutObjectsByResourceName) {
  PoolGameResource* pool = world().findFirst<PoolGameResource>(true);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetGamerResource("coin"), nullptr);
  GameResourceComponent::Main* first = pool->GetGamerResource("wood");
  GameResourceComponent::Main* second = pool->GetGamerResource("wood");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(dynamic_cast<ResourceMain*>(first)->resourceConfigSO(), nullptr);
  EXPECT_EQ(dynamic_cast<ResourceMain*>(first)->resourceConfigSO()->data().resourceName, "wood");
  EXPECT_TRUE(first->entity().activeSelf());
  frames(1);
  pool->PutGameResource(first);
  pool->PutGameResource(second);
  frames(1);
  EXPECT_EQ(pool->GetGamerResource("wood"), second);
  EXPECT_TRUE(second->entity().activeSelf());
}

}  // namespace
