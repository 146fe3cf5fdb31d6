// The authored swordsman, robber and archers: placed in a world they wake, strike or shoot
// through their attack clip's events, and their death clip hides them and starts their return.
#include <string>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyWorldTest;

// Killed with the hero far away, the enemy's death clip runs to its end and hides the model.
class AuthoredTemplateTest : public EnemyWorldTest {
 protected:
  void expectDeathClipHides(EnemyMain& enemy) {
    placeHero({30.0f, 0.0f, 30.0f});
    frames(2);
    part<EnemyHealth>(enemy)->TakeDamage(1000.0f, 0.0f);
    ASSERT_EQ(enemy.typeState(), TypeState::die);
    seconds(1.5f);
    EXPECT_FALSE(enemy.entity().child(0)->activeSelf()) << "the death clip's EndDeath hid it";
  }
};
using enemy_test_support::kPost;

struct AuthoredEnemyCase {
  const char* templateName;
};

const AuthoredEnemyCase kAuthoredEnemyCases[] = {{"T_Swordsman"}, {"T_Robber"}};

class AuthoredEnemyTest : public AuthoredTemplateTest,
                          public ::testing::WithParamInterface<AuthoredEnemyCase> {};

TEST_P(AuthoredEnemyTest, StrikesThroughItsClipsAndItsDeathClipStartsItsReturn) {
  ASSERT_TRUE(start());
  EnemyMain* enemy = place<EnemyMain>(GetParam().templateName, kPost);
  ASSERT_NE(enemy, nullptr);
  placeHero({4.0f, 0.0f, 0.0f});
  const float before = heroHealth()->health();
  // Chasing, facing, then the attack clip's blow lands on its own.
  seconds(4.0f);
  EXPECT_LT(heroHealth()->health(), before);
  expectDeathClipHides(*enemy);
}

INSTANTIATE_TEST_SUITE_P(Templates, AuthoredEnemyTest, ::testing::ValuesIn(kAuthoredEnemyCases),
                         [](const auto& info) { return std::string(info.param.templateName); });

struct AuthoredArcherCase {
  const char* templateName;
  TypeProjectile shot;
};

const AuthoredArcherCase kAuthoredArcherCases[] = {
    {"T_ArcherArrow", TypeProjectile::arrow}, {"T_ArcherBomb", TypeProjectile::bomb},
    {"T_ArcherKnife", TypeProjectile::knife}, {"T_ArcherMagic", TypeProjectile::magicSphere},
    {"T_ArcherToxic", TypeProjectile::toxic},
};

struct ShotCounter {
  void onFire() { ++fired; }
  int fired = 0;
};

class AuthoredArcherTest : public AuthoredTemplateTest,
                           public ::testing::WithParamInterface<AuthoredArcherCase> {};

TEST_P(AuthoredArcherTest, ShootsItsKindFromAfarThroughItsClipAndItsDeathClipStartsItsReturn) {
  ASSERT_TRUE(start());
  ArcherMain* archer = place<ArcherMain>(GetParam().templateName, kPost);
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(archer->archerConfigSO(), nullptr);
  EXPECT_EQ(archer->archerConfigSO()->typeProjectile, GetParam().shot);
  ShotCounter counter;
  auto* relay = part<ArcherAnimationEvent>(*archer);
  ASSERT_NE(relay, nullptr);
  relay->onFire.subscribe(&counter, &ShotCounter::onFire);
  // Inside his zone, beyond a sword's reach but within his stopping distance: he stands and shoots.
  const glm::vec3 hero{0.0f, 0.0f, 6.0f};
  placeHero(hero);
  seconds(4.0f);
  relay->onFire.unsubscribe(&counter, &ShotCounter::onFire);
  EXPECT_GE(counter.fired, 1);
  EXPECT_GT(glm::distance(position(*archer), hero), 3.0f) << "an archer keeps his distance";
  expectDeathClipHides(*archer);
}

INSTANTIATE_TEST_SUITE_P(Templates, AuthoredArcherTest, ::testing::ValuesIn(kAuthoredArcherCases),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
