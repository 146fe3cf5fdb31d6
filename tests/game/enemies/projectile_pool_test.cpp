// Spent projectiles of every kind go back to the projectile pool, each at its moment, and the
// next shot of the kind reuses them as new.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/entity.hpp"
#include "projectile_world.hpp"

namespace projectile_pool_test {

using projectile_support::ProjectileWorld;

TEST(ProjectilePool, SpentShotsAreReusedByTheNextShotOfTheirKind) {
  struct Case {
    const char* name;
    TypeProjectile kind;
    float backAfter;  // seconds from the end of the flight
  };
  const std::vector<Case> cases = {
      {"arrow lies 2 s", TypeProjectile::arrow, 2.0f},
      {"bomb waits for its explosion effect", TypeProjectile::bomb, 1.0f},
      {"knife at once", TypeProjectile::knife, 0.0f},
      {"magic sphere at once", TypeProjectile::magicSphere, 0.0f},
      {"toxic at once", TypeProjectile::toxic, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    w.moveHero({40.0f, 0.0f, 40.0f});
    const glm::vec3 exit{0.0f, 1.2f, 0.0f};
    const glm::vec3 target{6.0f, 0.0f, 0.0f};

    // Two shots out at once are two projectiles; the first given back is destroyed, the
    // second is parked.
    ProjectileMain* first = w.shoot(c.kind, exit, target);
    ProjectileMain* second = w.shoot(c.kind, exit, target);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->typeProjectile(), c.kind);
    int frames = 0;
    while (second->typeState() != TypeState::die && frames < 300) {
      w.frames(1);
      ++frames;
    }
    ASSERT_EQ(second->typeState(), TypeState::die);
    if (c.backAfter > 0.0f) {
      w.seconds(c.backAfter - 0.1f);
      EXPECT_TRUE(ProjectileWorld::out(second)) << "not back before its time";
      w.seconds(0.2f);
    }
    EXPECT_FALSE(ProjectileWorld::out(second));
    w.frames(1);

    ProjectileMain* reused = w.shoot(c.kind, {0.0f, 1.2f, -10.0f}, {0.0f, 0.0f, -16.0f});
    ASSERT_EQ(reused, second);
    EXPECT_TRUE(ProjectileWorld::out(reused));
    EXPECT_EQ(reused->typeState(), TypeState::Nothing);
    EXPECT_EQ(reused->transform().parent(), nullptr);
    EXPECT_TRUE(reused->entity().child(0)->activeSelf()) << "its model shows again";
    w.frames(3);
    EXPECT_NE(reused->typeState(), TypeState::die) << "it flies its new flight";
    EXPECT_LT(reused->transform().position().z, -10.0f + 1e-4f);
    EXPECT_GT(reused->transform().position().z, -11.5f);
  }
}

// A new world's pool starts over: what was parked before a world load is not handed out again.
TEST(ProjectilePool, LoadLevelForgetsParkedShots) {
  ProjectileWorld w;
  ASSERT_TRUE(w.start());
  PoolProjectile& pool = *w.pools->poolPorjectile();
  pool.PutProjectile(pool.GetProjectile(TypeProjectile::knife));
  ProjectileMain* parked = pool.GetProjectile(TypeProjectile::knife);
  pool.PutProjectile(parked);
  EventManager::OnLoadLevel.raise();
  ProjectileMain* fresh = pool.GetProjectile(TypeProjectile::knife);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, parked);
  EXPECT_EQ(fresh->typeProjectile(), TypeProjectile::knife);
}

}  // namespace projectile_pool_test
