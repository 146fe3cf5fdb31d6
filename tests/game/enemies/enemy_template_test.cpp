// The authored swordsman and robber: placed in a world they wake, strike through their attack
// clip's events, and their death clip hides them and starts their return.
#include <string>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;

struct AuthoredEnemyCase {
  const char* templateName;
};

const AuthoredEnemyCase kAuthoredEnemyCases[] = {{"T_Swordsman"}, {"T_Robber"}};

class AuthoredEnemyTest : public EnemyWorldTest,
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
  placeHero({30.0f, 0.0f, 30.0f});
  frames(2);
  part<EnemyHealth>(*enemy)->TakeDamage(1000.0f, 0.0f);
  ASSERT_EQ(enemy->typeState(), TypeState::die);
  seconds(1.5f);
  EXPECT_FALSE(enemy->entity().child(0)->activeSelf()) << "the death clip's EndDeath hid it";
}

INSTANTIATE_TEST_SUITE_P(Templates, AuthoredEnemyTest, ::testing::ValuesIn(kAuthoredEnemyCases),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
