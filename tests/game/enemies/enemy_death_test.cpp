// An enemy's hits and death: damage numbers and the bar's punch, the hit reaction only outside an
// attack; on death experience, debris and resource by integer division, the quest events, a red
// enemy's crystal; and the respawn where it fell, walking home from there.
#include <glm/geometric.hpp>
#include <string>

#include "enemy_world.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"

namespace {

using enemy_test_support::EnemyRecord;
using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;

// One enemy's top health and what its death should pay. The rows fit debris = health / 15 and
// coins = health / 3, both rounded down: 44 gives 2 and 14, 45 gives 3 and 15, 14 gives 0 and 4, 2
// gives nothing.
struct DropCase {
  const char* name;
  int maxHealth;
  std::size_t debris;
  int coins;
};

// 44 and 45 lie on either side of a step in both divisions, so rounding to the nearest would be
// caught: 44 / 3 is about 14.67 and must pay 14.
const DropCase kDropCases[] = {
    {"FortyFour", 44, 2, 14},
    {"FortyFive", 45, 3, 15},
    {"BelowFifteen", 14, 0, 4},
    {"BelowThree", 2, 0, 0},
};

class EnemyDropTest : public EnemyWorldTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(EnemyDropTest, DeathPaysExperienceDebrisAndResourceByIntegerDivision) {
  EnemyRecord record;
  record.maxHealth = GetParam().maxHealth;
  ASSERT_TRUE(start(record));
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  // Coins and debris are compared as differences, so whatever the inventory and the pool hold
  // before the blow does not count.
  const int coinsBefore = coins();
  const std::size_t debrisBefore = liveDebris();
  part<EnemyHealth>(*enemy)->TakeDamage(1000.0f, 0.0f);
  EXPECT_EQ(enemy->typeState(), TypeState::die);
  EXPECT_TRUE(animator(*enemy)->getBool("Death"));
  EXPECT_EQ(liveDebris() - debrisBefore, GetParam().debris);
  EXPECT_EQ(coins() - coinsBefore, GetParam().coins);
  EXPECT_EQ(hub.experience, (std::vector<std::uint32_t>{12}));
  EXPECT_EQ(hub.questEnemies, 1);
  // The recorder joins the quest's name and its text with a colon, so nothing after the colon
  // means the text was empty.
  EXPECT_EQ(hub.quests, (std::vector<std::string>{"enemy:"}));
  // The hero can no longer target it.
  EXPECT_FALSE(detect(*enemy)->mainCollider()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Health, EnemyDropTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWorldTest, ARedEnemyDropsItsCrystalOnEveryDeath) {
  EnemyRecord record;
  record.typeofRareCrystal = 2;
  ASSERT_TRUE(start(record));
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  for (std::size_t death = 1; death <= 3; ++death) {
    part<EnemyHealth>(*enemy)->TakeDamage(1000.0f, 0.0f);
    EXPECT_EQ(liveCrystals(), death);
    // The test animator has parameters but no clip to call EndDeath, so the test calls it; the 2.5
    // s that follow outlast the 2 s cooldown. No crystal is picked up, so the live count equals
    // the number of deaths.
    part<SwordsmanAnimationEvent>(*enemy)->EndDeath();
    seconds(2.5f);
    ASSERT_NE(enemy->typeState(), TypeState::die);
  }
}

TEST_F(EnemyWorldTest, RespawnsWhereItFellAfterItsCooldownAndWalksHome) {
  ASSERT_TRUE(start());
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  const glm::vec3 fell{6.0f, 0.0f, 0.0f};
  enemy->transform().setPosition(fell);
  part<EnemyHealth>(*enemy)->TakeDamage(1000.0f, 0.0f);
  frames(2);
  part<SwordsmanAnimationEvent>(*enemy)->EndDeath();
  EXPECT_FALSE(enemy->entity().child(0)->activeSelf());
  // 1.9 s and then 0.4 s more bracket the 2 s cooldown: still dead after 38 frames, revived by
  // frame 46.
  seconds(1.9f);
  EXPECT_EQ(enemy->typeState(), TypeState::die) << "the cooldown is 2 s";
  seconds(0.4f);
  EXPECT_EQ(enemy->typeState(), TypeState::Nothing) << "revived, no hero in sight";
  EXPECT_TRUE(enemy->entity().child(0)->activeSelf());
  EXPECT_FALSE(animator(*enemy)->getBool("Death"));
  EXPECT_FLOAT_EQ(part<EnemyHealth>(*enemy)->health(), 44.0f);
  EXPECT_LT(glm::distance(position(*enemy), fell), 0.05f);
  EXPECT_TRUE(detect(*enemy)->mainCollider()->enabled());
  seconds(0.6f);
  EXPECT_EQ(enemy->typeState(), TypeState::move);
  EXPECT_FLOAT_EQ(part<EnemyMove>(*enemy)->agent()->speed, 2.0f);
  // At 2 units a second the 6 units home take about 3 s, so 4 s leave room to come within 2 of the
  // post.
  seconds(4.0f);
  EXPECT_LT(glm::distance(position(*enemy), kPost), 2.0f);
}

// Counts the health's hit-outside-an-attack announcements.
struct TriggerCounter {
  void on() { ++count; }
  int count = 0;
};

// The critical part is added to the fixed blow of 3: with 4 the number reads -7 and its kind
// changes to critical, with 0 it reads -3.
struct EnemyHitCase {
  const char* name;
  bool attacking;
  float critical;
  TypeText shown;
  const char* text;
};

const EnemyHitCase kHitCases[] = {
    {"WhileReady", false, 0.0f, TypeText::takeDamage, "-3"},
    {"DuringAnAttack", true, 0.0f, TypeText::takeDamage, "-3"},
    {"CriticalDuringAnAttack", true, 4.0f, TypeText::takeCriticalDamage, "-7"},
};

class EnemyHitTest : public EnemyWorldTest, public ::testing::WithParamInterface<EnemyHitCase> {};

TEST_P(EnemyHitTest, AHitShowsItsNumberAndPunchesTheBarReactingOnlyOutsideAnAttack) {
  ASSERT_TRUE(start());
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  if (GetParam().attacking) {
    placeHero({4.0f, 0.0f, 0.0f});
    // Waits at most 60 frames, 3 s, for the chase to turn into an attack, and stops on the first
    // attacking frame so that the blow lands inside it.
    for (int i = 0; i < 60 && enemy->typeState() != TypeState::attack; ++i) frames(1);
    ASSERT_EQ(enemy->typeState(), TypeState::attack);
  }
  auto* health = part<EnemyHealth>(*enemy);
  TriggerCounter triggers;
  health->onTrigger.subscribe(&triggers, &TriggerCounter::on);
  const std::size_t textsBefore = liveTexts();
  health->TakeDamage(3.0f, GetParam().critical);
  // The counter lives on this stack frame, so it is taken off the event before any assertion can
  // leave the test.
  health->onTrigger.unsubscribe(&triggers, &TriggerCounter::on);
  EXPECT_EQ(liveTexts(), textsBefore + 1);
  TextDynamicMain* shown = nullptr;
  for (TextDynamicMain* text : world().findAll<TextDynamicMain>()) {
    if (text->entity().activeInHierarchy()) shown = text;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->typeofText(), GetParam().shown);
  EXPECT_EQ(shown->entity().child(0)->getComponent<TextDynamicGUI>()->textMesh()->text(),
            GetParam().text);
  // The bar's punch swings its scale away from 1 and back.
  frames(1);
  EXPECT_GT(glm::distance(part<EnemyGUI>(*enemy)->transform().localScale(), glm::vec3(1.0f)),
            0.01f);
  EXPECT_EQ(triggers.count, GetParam().attacking ? 0 : 1);
  EXPECT_EQ(animator(*enemy)->triggerSet("TakeDamage"), !GetParam().attacking);
  if (GetParam().attacking) {
    EXPECT_EQ(enemy->typeState(), TypeState::attack);
  }
}

INSTANTIATE_TEST_SUITE_P(Hits, EnemyHitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
