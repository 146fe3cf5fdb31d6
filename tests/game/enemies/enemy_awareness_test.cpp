// The enemy's awareness: it sleeps beyond the camera's wake distance and wakes within it; its zone
// sees the hero enter unless a barrier hides him; it chases him over the navigation mesh and walks
// back to its post when he cannot be reached.
#include <glm/geometric.hpp>
#include <string>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;

struct SleepCase {
  const char* name;
  float cameraDistance;
  bool awake;
};

const SleepCase kSleepCases[] = {
    {"WithinTheWakeDistance", 79.0f, true},
    {"BeyondTheWakeDistance", 81.0f, false},
};

class EnemySleepTest : public EnemyWorldTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(EnemySleepTest, ThinksAndShowsItsBarOnlyNearTheCamera) {
  ASSERT_TRUE(start());
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  placeCamera(kPost + glm::vec3(GetParam().cameraDistance, 0.0f, 0.0f));
  seconds(1.2f);
  const bool awake = GetParam().awake;
  EXPECT_EQ(part<EnemyAttack>(*enemy)->enabled(), awake);
  EXPECT_EQ(part<EnemyMove>(*enemy)->enabled(), awake);
  EXPECT_EQ(part<EnemyZoneDetect>(*enemy)->enabled(), awake);
  EXPECT_EQ(part<EnemyGUI>(*enemy)->entity().activeSelf(), awake);
  // Back near the camera, within the next second everything thinks again.
  placeCamera(kPost + glm::vec3(10.0f, 0.0f, 0.0f));
  seconds(1.1f);
  EXPECT_TRUE(part<EnemyMove>(*enemy)->enabled());
  EXPECT_TRUE(part<EnemyZoneDetect>(*enemy)->enabled());
  EXPECT_TRUE(part<EnemyGUI>(*enemy)->entity().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemySleepTest, ::testing::ValuesIn(kSleepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall between the post and the hero's entry point, on the barrier layer.
constexpr const char* kBarrier = R"(
  {"name": "Barrier", "layer": 8, "position": [2.5, 1, 0], "components": [
    {"type": "engine::BoxCollider", "fields": {"size": [0.5, 4, 6]}}]},)";

struct SightCase {
  const char* name;
  bool barrier;
  bool seen;
};

const SightCase kSightCases[] = {
    {"InPlainSight", false, true},
    {"BehindABarrier", true, false},
};

class EnemyZoneSightTest : public EnemyWorldTest,
                           public ::testing::WithParamInterface<SightCase> {};

TEST_P(EnemyZoneSightTest, TakesTheHeroAsTargetOnEntryOnlyWhenItCanSeeHim) {
  ASSERT_TRUE(start({}, GetParam().barrier ? kBarrier : ""));
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  placeHero({5.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_EQ(part<EnemyMove>(*enemy)->targetUnit() == hero(), GetParam().seen);
  EXPECT_EQ(part<EnemyAttack>(*enemy)->targetUnit() == hero(), GetParam().seen);
  if (!GetParam().seen) {
    // Not watched in between: walking round the barrier inside the zone changes nothing.
    placeHero({0.0f, 0.0f, 4.0f});
    frames(4);
    EXPECT_EQ(part<EnemyMove>(*enemy)->targetUnit(), nullptr);
    return;
  }
  // Leaving the zone loses him.
  placeHero({30.0f, 0.0f, 30.0f});
  frames(2);
  EXPECT_EQ(part<EnemyMove>(*enemy)->targetUnit(), nullptr);
  EXPECT_EQ(part<EnemyAttack>(*enemy)->targetUnit(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sight, EnemyZoneSightTest, ::testing::ValuesIn(kSightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWorldTest, ChasesTheHeroOverTheMeshAndWalksHomeWhenHeCannotBeReached) {
  ASSERT_TRUE(start());
  SwordsmanMain* enemy = placeSwordsman(kPost);
  ASSERT_NE(enemy, nullptr);
  EnemyMove* move = part<EnemyMove>(*enemy);
  placeHero({5.5f, 0.0f, 0.0f});
  seconds(0.6f);
  EXPECT_TRUE(move->isPathToTarget());
  EXPECT_EQ(enemy->typeState(), TypeState::move);
  EXPECT_TRUE(animator(*enemy)->getBool("Run"));
  EXPECT_FLOAT_EQ(move->agent()->speed, 4.0f);
  EXPECT_TRUE(move->agent()->pathComplete());
  seconds(1.0f);
  EXPECT_GT(position(*enemy).x, 2.5f);
  const glm::vec3 chasedTo = position(*enemy);
  // Off the mesh there is no complete path: a target that cannot be reached is no target.
  placeHero({60.0f, 0.0f, 0.0f});
  frames(2);
  enemy->UpdateTarget(hero());
  seconds(0.6f);
  EXPECT_FALSE(move->isPathToTarget());
  EXPECT_EQ(enemy->typeState(), TypeState::move);
  EXPECT_TRUE(animator(*enemy)->getBool("Walk"));
  EXPECT_FALSE(animator(*enemy)->getBool("Run"));
  EXPECT_FLOAT_EQ(move->agent()->speed, 2.0f);
  seconds(6.0f);
  EXPECT_LT(glm::distance(position(*enemy), kPost), 2.0f);
  EXPECT_LT(glm::distance(position(*enemy), kPost), glm::distance(chasedTo, kPost));
  EXPECT_EQ(enemy->typeState(), TypeState::idle);
  EXPECT_TRUE(move->isStartPoint());
  EXPECT_FALSE(animator(*enemy)->getBool("Walk"));
}

}  // namespace
