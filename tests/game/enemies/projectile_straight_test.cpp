// Knives, magic spheres and toxic shots: straight ahead along the facing they were shot with, for
// their lifetime.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/enemies/projectile_straight_move.hpp"
#include "projectile_world.hpp"

namespace projectile_straight_test {

using projectile_support::ProjectileWorld;
using projectile_support::RecordChanges;

constexpr glm::vec3 kFarFromHero{40.0f, 0.0f, 40.0f};
constexpr glm::vec3 kExit{0.0f, 1.2f, -20.0f};

// How far the shot got from where it left before it went back to the pool.
float flown(ProjectileWorld& w, const engine::Ref<ProjectileMain>& shot, const glm::vec3& from) {
  float farthest = 0.0f;
  for (int frame = 0; frame < 400 && ProjectileWorld::out(shot); ++frame) {
    farthest = glm::distance(shot->transform().position(), from);
    w.frames(1);
  }
  return farthest;
}

// Sends one shot of the kind to the pool, which destroys the first one given back under a kind;
// the next one given back is parked and reused.
void primePool(ProjectileWorld& w, TypeProjectile kind) {
  w.pools->poolPorjectile()->PutProjectile(w.pools->poolPorjectile()->GetProjectile(kind));
  w.frames(1);
}

TEST(ProjectileStraight, FliesSpeedTimesLifetimeAndTouchesNobody) {
  struct Case {
    const char* name;
    TypeProjectile kind;
    const char* record;
    double speed;
    double timeLife;
  };
  const std::vector<Case> cases = {
      {"knife 10 x 0.5", TypeProjectile::knife, "Pr_Knife", 10.0, 0.5},
      {"knife 16 x 0.6", TypeProjectile::knife, "Pr_Knife", 16.0, 0.6},
      {"magic sphere 9 x 1.2", TypeProjectile::magicSphere, "Pr_MagicSphere", 9.0, 1.2},
      {"toxic 12 x 0.9", TypeProjectile::toxic, "Pr_Toxic", 12.0, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w(
        RecordChanges{{c.record, {{"speedForward", c.speed}, {"timeLife", c.timeLife}}}});
    ASSERT_TRUE(w.start());
    w.moveHero(kFarFromHero);
    // Aimed along -x with a target far off to the side: the flight ignores the target.
    engine::Ref<ProjectileMain> shot = w.shoot(c.kind, kExit, kExit + glm::vec3(-1.0f, 0.0f, 0.0f));
    ASSERT_NE(shot, nullptr);
    shot->UpdateTargetPosition(kExit, {30.0f, 0.0f, 30.0f}, 10.0f, 0.0f);
    const float range = static_cast<float>(c.speed * c.timeLife);
    const float step = static_cast<float>(c.speed) * ProjectileWorld::kFrame;
    std::vector<glm::vec3> positions;
    for (int frame = 0; frame < 400 && ProjectileWorld::out(shot); ++frame) {
      positions.push_back(shot->transform().position());
      EXPECT_EQ(shot->typeState(), TypeState::Nothing) << "straight flights stay in Nothing";
      w.frames(1);
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(glm::distance(positions.back(), kExit), range, step);
    for (const glm::vec3& p : positions) {
      EXPECT_NEAR(p.y, kExit.y, 1e-4f);
      EXPECT_NEAR(p.z, kExit.z, 1e-4f);
    }
    EXPECT_EQ(w.lost(), 0.0f);
  }
}

// A shot flies where it was aimed and does not turn after the hero: it hits him where he stands
// and misses him once he has stepped aside.
TEST(ProjectileStraight, HitsTheHeroOnItsLineAndMissesHimAside) {
  struct Case {
    const char* name;
    TypeProjectile kind;
    bool stepsAside;
    float lost;
  };
  const std::vector<Case> cases = {
      {"magic sphere, hero stays", TypeProjectile::magicSphere, false, 10.0f},
      {"magic sphere, hero steps aside", TypeProjectile::magicSphere, true, 0.0f},
      {"knife, hero stays", TypeProjectile::knife, false, 10.0f},
      {"knife, hero steps aside", TypeProjectile::knife, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    const glm::vec3 exit{0.0f, 1.2f, -4.0f};
    engine::Ref<ProjectileMain> shot = w.shoot(c.kind, exit, ProjectileWorld::kChest, 10.0f);
    ASSERT_NE(shot, nullptr);
    if (c.stepsAside) w.moveHero({2.0f, 0.0f, 0.0f});
    w.seconds(1.5f);
    EXPECT_FALSE(ProjectileWorld::out(shot));
    EXPECT_EQ(w.lost(), c.lost);
    EXPECT_EQ(w.blows(), c.lost > 0.0f ? 1 : 0);
  }
}

// A reused knife gets its whole lifetime, also when its last flight ended early on the hero.
TEST(ProjectileStraight, ReusedKnifeFliesItsWholeLifetime) {
  ProjectileWorld w(RecordChanges{{"Pr_Knife", {{"speedForward", 10.0}, {"timeLife", 0.5}}}});
  ASSERT_TRUE(w.start());
  primePool(w, TypeProjectile::knife);
  // The hero stands 3 units ahead: the knife reaches him at about 0.3 s.
  const glm::vec3 exit{0.0f, 1.2f, -3.5f};
  engine::Ref<ProjectileMain> knife = w.shoot(TypeProjectile::knife, exit, ProjectileWorld::kChest);
  ASSERT_NE(knife, nullptr);
  const float hitAfter = flown(w, knife, exit);
  ASSERT_EQ(w.blows(), 1);
  ASSERT_LT(hitAfter, 3.5f);
  auto* move = knife->GetComponentFromItem<ProjectileStraightMove>();
  ASSERT_NE(move, nullptr);
  EXPECT_GT(move->countTime(), 0.0f) << "the flight ended before its lifetime";

  w.moveHero(kFarFromHero);
  engine::Ref<ProjectileMain> again =
      w.shoot(TypeProjectile::knife, kExit, kExit + glm::vec3(1, 0, 0));
  ASSERT_EQ(again, knife);
  EXPECT_NEAR(flown(w, again, kExit), 5.0f, 10.0f * ProjectileWorld::kFrame);
  EXPECT_EQ(w.blows(), 1);
}

}  // namespace projectile_straight_test
