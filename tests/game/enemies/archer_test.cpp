// The archer: when his animation lets go, a projectile of his record's kind leaves his exit point
// for where the hero stands, whatever unit he targets; about half of the shots carry his critical
// bonus; with no pause configured he shoots on while he faces his target.
#include <glm/geometric.hpp>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyRecord;
using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;
using enemy_test_support::TestShot;

// Brings an archer into his attack and finds the projectile he fired. The tests call his animation
// events directly, so they don't depend on when a clip would raise them.
class ArcherTest : public EnemyWorldTest {
 protected:
  ArcherMain* engaged(const EnemyRecord& record = {}) {
    if (!start(record)) return nullptr;
    ArcherMain* archer = placeArcher(kPost);
    if (archer == nullptr) return nullptr;
    placeHero({4.0f, 0.0f, 0.0f});
    // Waits at most 60 frames and returns the archer even if he never attacks, so callers assert
    // both the pointer and the state.
    for (int i = 0; i < 60 && archer->typeState() != TypeState::attack; ++i) frames(1);
    return archer;
  }
  TestShot* lastShot() {
    TestShot* shot = nullptr;
    for (TestShot* piece : world().findAll<TestShot>()) {
      // Skips pieces that are inactive or not aimed. If several qualify, the last in the search
      // order wins, not the latest fired.
      if (piece->entity().activeInHierarchy() && piece->aimed > 0) shot = piece;
    }
    return shot;
  }
};

TEST_F(ArcherTest, ShootsFromHisExitPointAtTheHerosPositionWithTheRecordsDamage) {
  ArcherMain* archer = engaged();
  ASSERT_NE(archer, nullptr);
  ASSERT_EQ(archer->typeState(), TypeState::attack);
  // He targets a waypoint unit, yet the shot goes where the hero stands.
  engine::Entity& waypoint = world().createEntity("Waypoint");
  // The waypoint lies 2 units along x and the hero ends up at z = 3, so the shot's target shows
  // which of the two was used.
  waypoint.transform().setPosition(position(*archer) + glm::vec3(2.0f, 0.0f, 0.0f));
  archer->UpdateTarget(&waypoint.addComponent<BaseUnitComponent::Main>());
  const glm::vec3 heroAt{4.0f, 0.0f, 3.0f};
  placeHero(heroAt);
  part<ArcherAnimationEvent>(*archer)->Fire();
  TestShot* shot = lastShot();
  ASSERT_NE(shot, nullptr);
  // The exit point is the archer's fourth child. No frame runs after the shot, so the projectile
  // must still be exactly there.
  const glm::vec3 exit = archer->entity().child(3)->transform().position();
  EXPECT_LT(glm::distance(shot->start, exit), 1e-4f);
  EXPECT_LT(glm::distance(shot->transform().position(), exit), 1e-4f);
  EXPECT_LT(glm::distance(shot->target, heroAt), 1e-4f);
  EXPECT_FLOAT_EQ(shot->shotDamage, 5.0f);
}

TEST_F(ArcherTest, AboutHalfOfTheShotsCarryTheCriticalBonus) {
  ArcherMain* archer = engaged();
  ASSERT_NE(archer, nullptr);
  int critical = 0;
  // With even odds 400 shots give about 200 criticals with a standard deviation of 10. The limits
  // of 160 and 240 lie four deviations out, so a chance failure is very rare.
  constexpr int kShots = 400;
  for (int i = 0; i < kShots; ++i) {
    part<ArcherAnimationEvent>(*archer)->Fire();
    TestShot* shot = lastShot();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->shotCritical == 0.0f || shot->shotCritical == 7.0f) << shot->shotCritical;
    if (shot->shotCritical == 7.0f) ++critical;
    // Marks the shot as used; otherwise the next search could return this one instead of the new
    // one.
    shot->aimed = 0;
  }
  EXPECT_GT(critical, kShots * 4 / 10);
  EXPECT_LT(critical, kShots * 6 / 10);
}

struct ArcherEndCase {
  const char* name;
  float cooldownAttack;
  bool shootsOn;
};

const ArcherEndCase kArcherEndCases[] = {
    {"NoPause", 0.0f, true},
    {"Pause", 0.5f, false},
};

// Takes the helpers from the archer fixture and the case from the parameter interface.
class ArcherEndTest : public ArcherTest, public ::testing::WithParamInterface<ArcherEndCase> {};

TEST_P(ArcherEndTest, AtTheEndOfAShotHeShootsOnOnlyWithoutAPause) {
  EnemyRecord record;
  record.cooldownAttack = GetParam().cooldownAttack;
  ArcherMain* archer = engaged(record);
  ASSERT_NE(archer, nullptr);
  ASSERT_EQ(archer->typeState(), TypeState::attack);
  // Nothing runs between this call and the checks, so state, animator flag and cool-down must all
  // change within the call itself.
  part<ArcherAnimationEvent>(*archer)->EndFire();
  EXPECT_EQ(archer->typeState() == TypeState::attack, GetParam().shootsOn);
  EXPECT_EQ(animator(*archer)->getBool("Attack0"), GetParam().shootsOn);
  EXPECT_EQ(part<ArcherAttack>(*archer)->isCooldownAttack(), !GetParam().shootsOn);
}

INSTANTIATE_TEST_SUITE_P(Ends, ArcherEndTest, ::testing::ValuesIn(kArcherEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
