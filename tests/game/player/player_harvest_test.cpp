// The hero's automatic attack: what it targets, which tool it takes, what a swing does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "game/core/event_manager.hpp"
#include "harvest_world.hpp"

namespace {

using player_test_support::HarvestWorldTest;
using player_test_support::Pieces;
using player_test_support::TargetPlan;

// Authored fields the hero template fills; tests reach them as a derived class may.
struct AttackAuthoring : PlayerAttack {
  static auto slashEffects() { return &AttackAuthoring::_slashEffect; }
};

struct SwingLog {
  void felling() { ++fellings; }
  void vampirism(float amount) { vampirisms.push_back(amount); }
  int fellings = 0;
  std::vector<float> vampirisms;
};

class HarvestTest : public HarvestWorldTest {
 protected:
  void SetUp() override { EventManager::OnFelling.subscribe(&log, &SwingLog::felling); }
  void TearDown() override {
    EventManager::OnFelling.unsubscribe(&log, &SwingLog::felling);
    HarvestWorldTest::TearDown();
  }
  void listenToVampirism() { hero.attack->onVampirisim.subscribe(&log, &SwingLog::vampirism); }

  SwingLog log;
};

const TargetPlan kTree{"wood", TypeObject::resource, TypeWeapon::axe, 2.0f};
const TargetPlan kRock{"gold", TypeObject::resource, TypeWeapon::pick, 3.0f};
const TargetPlan kEnemy{"enemy", TypeObject::enemy, TypeWeapon::sword, 3.0f};

struct HarvestTargetCase {
  const char* label;
  std::vector<TargetPlan> targets;
  int deadTarget;             // -1: all alive
  const char* tool;           // the swing's bool parameter; null: no swing at all
  std::vector<float> damage;  // per target after one swing, critical bonus aside
};

class HarvestTargetTest : public HarvestTest,
                          public ::testing::WithParamInterface<HarvestTargetCase> {};

TEST_P(HarvestTargetTest, SwingsTheToolTheChosenGroupNeeds) {
  const HarvestTargetCase& c = GetParam();
  startHarvest(c.targets);
  if (c.deadTarget >= 0)
    targets[static_cast<std::size_t>(c.deadTarget)].main->setTypeState(TypeState::die);
  // The attack acts on what the detector reported the frame before.
  frames(2);

  if (c.tool == nullptr) {
    EXPECT_EQ(hero.attack->mainWeapon(), nullptr);
    EXPECT_NE(hero.main->typeState(), TypeState::attack);
  } else {
    EXPECT_EQ(hero.main->typeState(), TypeState::attack);
    EXPECT_EQ(hero.attack->attackName(), c.tool);
    for (const char* name : {"Sword", "Axe", "Pick"}) {
      EXPECT_EQ(animator->getBool(name), std::string(name) == c.tool) << name;
    }
    EXPECT_FLOAT_EQ(animator->getFloat("SpeedAttack"), 1.0f);
  }
  swing();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const float taken = damageTaken(i);
    // A sword hit may carry the sword's critical bonus (5 here).
    const bool sword = c.tool != nullptr && std::string(c.tool) == "Sword";
    if (sword && c.damage[i] > 0.0f && taken != c.damage[i]) {
      EXPECT_FLOAT_EQ(taken, c.damage[i] + 5.0f) << "target " << i;
    } else {
      EXPECT_FLOAT_EQ(taken, c.damage[i]) << "target " << i;
    }
    EXPECT_EQ(targets[i].marker->activeSelf(), c.damage[i] > 0.0f) << "target " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HarvestTargetTest,
    ::testing::Values(
        HarvestTargetCase{"LivingEnemyBeforeTree", {kTree, kEnemy}, -1, "Sword", {0.0f, 10.0f}},
        HarvestTargetCase{"DeadEnemyIsNeverAttacked", {kTree, kEnemy}, 1, "Axe", {5.0f, 0.0f}},
        HarvestTargetCase{
            "LastLivingUnitChoosesTheGroup", {kTree, kRock}, -1, "Pick", {0.0f, 5.0f}},
        HarvestTargetCase{"DeadLastUnitDoesNotChoose", {kTree, kRock}, 1, "Axe", {5.0f, 0.0f}},
        HarvestTargetCase{"BehindTheHeroIsOutOfTheCone",
                          {{"wood", TypeObject::resource, TypeWeapon::axe, -2.0f}},
                          -1,
                          nullptr,
                          {0.0f}},
        HarvestTargetCase{"BesideTheConeEdge",
                          {{"wood", TypeObject::resource, TypeWeapon::axe, 1.0f, 2.0f}},
                          -1,
                          nullptr,
                          {0.0f}}),
    [](const auto& info) { return std::string(info.param.label); });

class HarvestLifeOnHitTest : public HarvestTest, public ::testing::WithParamInterface<unsigned> {};

// Three trees of one name in the cone: a swing hits the first `lifeOnHit` of them, in the order
// they were found, and the camera shakes whatever was hit.
TEST_P(HarvestLifeOnHitTest, HitsAtMostLifeOnHitTargets) {
  const unsigned lifeOnHit = GetParam();
  config.data.lifeOnHit = lifeOnHit;
  startHarvest({kTree,
                {"wood", TypeObject::resource, TypeWeapon::axe, 2.5f, 0.5f},
                {"wood", TypeObject::resource, TypeWeapon::axe, 3.0f, -0.5f}});
  frames(1);
  ASSERT_EQ(hero.attack->targetUnits().size(), 3u);

  swing();

  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_FLOAT_EQ(damageTaken(i), i < lifeOnHit ? 5.0f : 0.0f) << "target " << i;
  }
  EXPECT_EQ(log.fellings, 1);
}

INSTANTIATE_TEST_SUITE_P(LifeOnHit, HarvestLifeOnHitTest, ::testing::Values(0u, 1u, 3u));

struct ToolCase {
  const char* label;
  TargetPlan target;
  bool slash;
};

class HarvestToolTest : public HarvestTest, public ::testing::WithParamInterface<ToolCase> {};

// Only the sword plays slashes, rolls criticals and feeds vampirism; every swing shakes the camera.
TEST_P(HarvestToolTest, OnlyTheSwordSlashesAndFeedsVampirism) {
  const ToolCase& c = GetParam();
  std::vector<engine::ParticleSystem*> slashes;
  extraBuild = [&](engine::World& world) {
    for (const char* name : {"FX_Slash0", "FX_Slash1"}) {
      auto& effect = world.createEntity(name).addComponent<engine::ParticleSystem>();
      effect.setPlayOnEnable(false);
      slashes.push_back(&effect);
      ((*hero.attack).*AttackAuthoring::slashEffects()).emplace_back(&effect);
    }
  };
  startHarvest({c.target});
  listenToVampirism();
  frames(1);

  for (int round = 0; round < 4; ++round) swing();

  EXPECT_EQ(log.fellings, 4);
  EXPECT_EQ(slashes[0]->isPlaying() || slashes[1]->isPlaying(), c.slash);
  if (c.slash) {
    ASSERT_EQ(log.vampirisms.size(), 4u);
    for (float amount : log.vampirisms) {
      EXPECT_TRUE(amount == 10.0f || amount == 10.5f) << amount;  // 10 + 10 x (0 or 5) / 100
    }
    const float taken = damageTaken(0);
    EXPECT_GE(taken, 40.0f);
    EXPECT_LE(taken, 60.0f);
  } else {
    EXPECT_TRUE(log.vampirisms.empty());
    EXPECT_FLOAT_EQ(damageTaken(0), 20.0f) << "an axe never rolls a critical";
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, HarvestToolTest,
                         ::testing::Values(ToolCase{"Axe", kTree, false},
                                           ToolCase{"Sword", kEnemy, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HarvestTest, ATargetNeedingAToolTheHeroLacksIsNotAttacked) {
  Pieces noAxe;
  noAxe.axe = false;
  startHarvest({kTree}, noAxe);
  frames(2);

  EXPECT_EQ(hero.attack->mainWeapon(), nullptr);
  EXPECT_FLOAT_EQ(hero.attack->damage(), 0.0f);
  EXPECT_NE(hero.main->typeState(), TypeState::attack);
  swing();
  EXPECT_FLOAT_EQ(damageTaken(0), 0.0f);
  EXPECT_EQ(log.fellings, 0);
}

// Once the targets are gone the tool is put away; the swing already running ends in Nothing.
TEST_F(HarvestTest, TheLastSwingEndsTheAttackOnceTheTargetsAreGone) {
  startHarvest({kTree});
  frames(1);
  ASSERT_TRUE(shown(axe));
  relay->ApplyDamage();
  EXPECT_TRUE(targets[0].marker->activeSelf());

  targets[0].main->transform().setPosition(hero.root->transform().position() +
                                           glm::vec3(40.0f, 0.0f, 0.0f));
  frames(2);
  EXPECT_FALSE(shown(axe));
  EXPECT_TRUE(hero.attack->targetUnits().empty());
  EXPECT_EQ(hero.main->typeState(), TypeState::attack);

  relay->EndApplyDamage();
  EXPECT_EQ(hero.main->typeState(), TypeState::Nothing);
  EXPECT_FALSE(animator->getBool("Axe"));
}

// Dying drops the swing and every marker and lets the death clip move the model, which comes
// back to its root when the clip ends.
TEST_F(HarvestTest, DeathStopsTheSwingAndTheDeathClipReturnsTheModel) {
  startHarvest({kTree});
  frames(1);
  relay->ApplyDamage();
  ASSERT_TRUE(targets[0].marker->activeSelf());

  hero.main->ChangeState(TypeState::die);
  EXPECT_FALSE(animator->getBool("Axe"));
  EXPECT_FALSE(targets[0].marker->activeSelf());
  EXPECT_TRUE(animator->applyRootMotion());
  frames(1);
  EXPECT_FALSE(animator->getBool("Axe")) << "a dead hero does not swing";

  relay->transform().setLocalPosition({0.5f, 0.0f, -1.5f});
  relay->EndDeath();
  EXPECT_FALSE(animator->applyRootMotion());
  EXPECT_EQ(relay->transform().localPosition(), glm::vec3(0.0f));
}

}  // namespace
