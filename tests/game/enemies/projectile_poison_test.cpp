// The toxic shot's poison: ceil(duration / interval) ticks of the shooter's damage, the first one
// interval after the hit, and never a second poison on top of one still running.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "projectile_world.hpp"

namespace projectile_poison_test {

using projectile_support::ProjectileWorld;
using projectile_support::RecordChanges;

constexpr glm::vec3 kExit{0.0f, 1.2f, -3.0f};

// Sends one shot of the kind to the pool, which destroys the first one given back under a kind;
// the next one given back is parked and reused.
void primeToxicPool(ProjectileWorld& w) {
  w.pools->poolPorjectile()->PutProjectile(
      w.pools->poolPorjectile()->GetProjectile(TypeProjectile::toxic));
  w.frames(1);
}

// Frames until the shot has touched the hero (or gave up).
void untilHit(ProjectileWorld& w, const engine::Ref<ProjectileMain>& shot) {
  for (int frame = 0; frame < 100 && ProjectileWorld::out(shot); ++frame) w.frames(1);
}

TEST(ProjectilePoison, TicksCeilOfDurationOverInterval) {
  struct Case {
    double duration;
    double interval;
    int ticks;
  };
  const std::vector<Case> cases = {{2.0, 0.5, 4}, {1.0, 0.5, 2}, {1.0, 0.3, 4}, {0.5, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s every " << c.interval << " s");
    ProjectileWorld w(RecordChanges{
        {"Pr_Toxic", {{"durationDamage", c.duration}, {"intervalDamage", c.interval}}}});
    ASSERT_TRUE(w.start());
    engine::Ref<ProjectileMain> shot =
        w.shoot(TypeProjectile::toxic, kExit, ProjectileWorld::kChest, 3.0f);
    ASSERT_NE(shot, nullptr);
    untilHit(w, shot);
    ASSERT_FALSE(ProjectileWorld::out(shot));
    EXPECT_EQ(w.blows(), 0) << "nothing at the touch itself";
    w.seconds(static_cast<float>(c.interval) - 0.1f);
    EXPECT_EQ(w.blows(), 0) << "the first tick comes one interval after the touch";
    w.seconds(static_cast<float>(c.ticks * c.interval) + 0.5f);
    EXPECT_EQ(w.blows(), c.ticks);
    EXPECT_FLOAT_EQ(w.lost(), 3.0f * static_cast<float>(c.ticks));
    EXPECT_FALSE(w.health->isDamageOverTime());
  }
}

// A second shot while the first poison runs is ignored; once it is over, a shot poisons again.
TEST(ProjectilePoison, DoesNotStack) {
  ProjectileWorld w;  // Pr_Toxic: 2 s every 0.5 s, four ticks
  ASSERT_TRUE(w.start());
  engine::Ref<ProjectileMain> first =
      w.shoot(TypeProjectile::toxic, kExit, ProjectileWorld::kChest, 2.0f);
  ASSERT_NE(first, nullptr);
  untilHit(w, first);
  w.seconds(0.6f);
  engine::Ref<ProjectileMain> second =
      w.shoot(TypeProjectile::toxic, kExit, ProjectileWorld::kChest, 2.0f);
  ASSERT_NE(second, nullptr);
  untilHit(w, second);
  w.seconds(3.0f);
  EXPECT_EQ(w.blows(), 4);
  EXPECT_FLOAT_EQ(w.lost(), 8.0f);

  engine::Ref<ProjectileMain> third =
      w.shoot(TypeProjectile::toxic, kExit, ProjectileWorld::kChest, 2.0f);
  ASSERT_NE(third, nullptr);
  untilHit(w, third);
  w.seconds(3.0f);
  EXPECT_EQ(w.blows(), 8);
}

// A pooled toxic shot that once poisoned the hero does not poison him again at the end of a
// later flight that never touched him.
TEST(ProjectilePoison, ReusedShotWithoutContactPoisonsNobody) {
  ProjectileWorld w;
  ASSERT_TRUE(w.start());
  primeToxicPool(w);
  engine::Ref<ProjectileMain> shot =
      w.shoot(TypeProjectile::toxic, kExit, ProjectileWorld::kChest, 2.0f);
  ASSERT_NE(shot, nullptr);
  untilHit(w, shot);
  w.seconds(3.0f);
  ASSERT_EQ(w.blows(), 4);
  ASSERT_FALSE(w.health->isDamageOverTime());

  engine::Ref<ProjectileMain> again =
      w.shoot(TypeProjectile::toxic, kExit, kExit + glm::vec3(1, 0, 0), 2.0f);
  ASSERT_EQ(again, shot);
  w.seconds(1.5f);
  ASSERT_FALSE(ProjectileWorld::out(again)) << "its lifetime is over";
  EXPECT_FALSE(w.health->isDamageOverTime());
  w.seconds(3.0f);
  EXPECT_EQ(w.blows(), 4);
}

}  // namespace projectile_poison_test
