// The enemy's attack: it starts when the target is in range and faced, ends each swing with a
// pause (or none), alternates its attack animations, restarts its pause when hit, and a blow on a
// unit without health harms nothing.
#include <glm/geometric.hpp>
#include <string>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyRecord;
using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;

constexpr glm::vec3 kHeroAt{4.0f, 0.0f, 0.0f};

class EnemyAttackTest : public EnemyWorldTest {
 protected:
  // Places a swordsman and the hero in his zone, and waits until he has run up and attacks.
  SwordsmanMain* engaged(const EnemyRecord& record = {}) {
    if (!start(record)) return nullptr;
    SwordsmanMain* enemy = placeSwordsman(kPost);
    if (enemy == nullptr) return nullptr;
    placeHero(kHeroAt);
    for (int i = 0; i < 60 && enemy->typeState() != TypeState::attack; ++i) frames(1);
    return enemy;
  }
  static SwordsmanAnimationEvent* relay(const EnemyMain& enemy) {
    return part<SwordsmanAnimationEvent>(enemy);
  }
};

TEST_F(EnemyAttackTest, StrikesTheHeroWithinReachAndFacedWithTheRecordsDamage) {
  SwordsmanMain* enemy = engaged();
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->typeState(), TypeState::attack);
  EXPECT_TRUE(animator(*enemy)->getBool("Attack0"));
  EXPECT_FLOAT_EQ(animator(*enemy)->getFloat("SpeedAttack"), 1.0f);
  const float before = heroHealth()->health();
  relay(*enemy)->ApplyDamage();
  EXPECT_FLOAT_EQ(heroHealth()->health(), before - 5.0f);
  // Out of reach when the blow lands: no damage, the swing still ends.
  placeHero(kHeroAt + glm::vec3(3.0f, 0.0f, 0.0f));
  relay(*enemy)->ApplyDamage();
  EXPECT_FLOAT_EQ(heroHealth()->health(), before - 5.0f);
}

TEST_F(EnemyAttackTest, ABlowOnAUnitWithoutHealthDamagesNothing) {
  SwordsmanMain* enemy = engaged();
  ASSERT_NE(enemy, nullptr);
  // A waypoint unit stands where the hero stood; the hero waits just beside it, within reach.
  engine::Entity& waypoint = world().createEntity("Waypoint");
  waypoint.transform().setPosition(kHeroAt);
  auto& unit = waypoint.addComponent<BaseUnitComponent::Main>();
  placeHero(kHeroAt + glm::vec3(0.0f, 0.0f, 0.3f));
  enemy->UpdateTarget(&unit);
  frames(2);
  auto* attack = part<SwordsmanAttack>(*enemy);
  ASSERT_EQ(attack->targetUnit(), &unit);
  ASSERT_TRUE(attack->IsApplyDamage());
  ASSERT_TRUE(attack->IsLookToTarget());
  const float before = heroHealth()->health();
  relay(*enemy)->ApplyDamage();
  EXPECT_FLOAT_EQ(heroHealth()->health(), before);
  relay(*enemy)->EndApplyDamage();
  EXPECT_TRUE(attack->isCooldownAttack());
}

struct CooldownCase {
  const char* name;
  float cooldownAttack;
  bool pauses;
};

const CooldownCase kCooldownCases[] = {
    {"NoPauseSwingsOn", 0.0f, false},
    {"HalfASecond", 0.5f, true},
};

class EnemyCooldownTest : public EnemyAttackTest,
                          public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(EnemyCooldownTest, EndOfASwingPausesForTheCooldownThenTakesTheNextAnimation) {
  EnemyRecord record;
  record.cooldownAttack = GetParam().cooldownAttack;
  SwordsmanMain* enemy = engaged(record);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->typeState(), TypeState::attack);
  auto* attack = part<SwordsmanAttack>(*enemy);
  relay(*enemy)->EndApplyDamage();
  if (!GetParam().pauses) {
    EXPECT_EQ(enemy->typeState(), TypeState::attack);
    EXPECT_TRUE(animator(*enemy)->getBool("Attack0"));
    EXPECT_FALSE(attack->isCooldownAttack());
    return;
  }
  EXPECT_EQ(enemy->typeState(), TypeState::Nothing);
  EXPECT_FALSE(animator(*enemy)->getBool("Attack0"));
  EXPECT_TRUE(attack->isCooldownAttack());
  // The pause is the cooldown plus 0.1 s.
  seconds(0.5f);
  EXPECT_TRUE(attack->isCooldownAttack());
  seconds(0.2f);
  EXPECT_FALSE(attack->isCooldownAttack());
  EXPECT_EQ(attack->indexAttackAnimation(), 1);
  frames(2);
  EXPECT_EQ(enemy->typeState(), TypeState::attack);
  EXPECT_TRUE(animator(*enemy)->getBool("Attack1"));
  // And back to the first after the second.
  relay(*enemy)->EndApplyDamage();
  seconds(0.7f);
  EXPECT_EQ(attack->indexAttackAnimation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, EnemyCooldownTest, ::testing::ValuesIn(kCooldownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyAttackTest, AHitDuringTheCooldownRestartsItAHitWhileReadyDoesNot) {
  SwordsmanMain* enemy = engaged();
  ASSERT_NE(enemy, nullptr);
  auto* attack = part<SwordsmanAttack>(*enemy);
  auto* health = part<EnemyHealth>(*enemy);
  relay(*enemy)->EndApplyDamage();
  ASSERT_TRUE(attack->isCooldownAttack());
  seconds(0.4f);
  health->TakeDamage(1.0f, 0.0f);
  seconds(0.4f);
  EXPECT_TRUE(attack->isCooldownAttack()) << "0.8 s after the swing, 0.4 s after the hit";
  seconds(0.3f);
  EXPECT_FALSE(attack->isCooldownAttack());
  // Ready now: a hit starts no pause.
  frames(1);
  health->TakeDamage(1.0f, 0.0f);
  EXPECT_FALSE(attack->isCooldownAttack());
}

}  // namespace
