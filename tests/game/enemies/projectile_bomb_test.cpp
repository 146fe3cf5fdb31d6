// The bomb: it goes off on touching the hero or where its arc comes down, and its blast hurts
// the hero only when his detection volume is within the blast radius; never with critical
// damage.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/transform.hpp"
#include "game/enemies/projectile_bomb.hpp"
#include "projectile_world.hpp"

namespace projectile_bomb_test {

using projectile_support::ExplosionCounter;
using projectile_support::ProjectileWorld;
using projectile_support::RecordChanges;

// Pr_Bomb's blast radius is 2.5 and the hero's detection volume is an upright capsule of radius
// 0.5 from his feet to 2 units up: a blast on the ground reaches him from just under 2.96 away.
TEST(ProjectileBomb, BlastHurtsTheHeroWithinItsRadiusOnly) {
  struct Case {
    float heroBeyondLanding;  // along the flight, past where the bomb comes down
    float lost;
  };
  const std::vector<Case> cases = {
      {1.0f, 8.0f}, {2.0f, 8.0f}, {2.9f, 8.0f}, {3.05f, 0.0f}, {6.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroBeyondLanding << " past the landing");
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    ExplosionCounter explosions;
    const glm::vec3 landing{0.0f, 0.0f, 0.0f};
    w.moveHero(landing + glm::vec3(c.heroBeyondLanding, 0.0f, 0.0f));
    engine::Ref<ProjectileMain> bomb =
        w.shoot(TypeProjectile::bomb, {-10.0f, 1.2f, 0.0f}, landing, 8.0f, 5.0f);
    ASSERT_NE(bomb, nullptr);
    int frames = 0;
    while (bomb->typeState() != TypeState::die && frames < 300) {
      w.frames(1);
      ++frames;
    }
    ASSERT_EQ(bomb->typeState(), TypeState::die);
    EXPECT_LT(glm::distance(bomb->transform().position(), landing), 1e-4f)
        << "it went off where its arc came down";
    w.frames(1);
    EXPECT_EQ(explosions.explosions, 1);
    EXPECT_EQ(w.lost(), c.lost);
  }
}

// Touching the hero sets the bomb off at once, mid-arc: its model goes, the effect plays, and it
// goes back to the pool when the effect has played (1 s).
TEST(ProjectileBomb, ContactSetsItOffAtOnce) {
  // A flat arc (height 0 along x) at the hero's chest height runs through him.
  ProjectileWorld w(RecordChanges{{"Pr_Bomb", {{"height", 0.0}}}});
  ASSERT_TRUE(w.start());
  ExplosionCounter explosions;
  engine::Ref<ProjectileMain> bomb =
      w.shoot(TypeProjectile::bomb, {-10.0f, 1.2f, 0.0f}, {6.0f, 1.2f, 0.0f}, 8.0f, 5.0f);
  ASSERT_NE(bomb, nullptr);
  auto* model = bomb->entity().child(0);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->activeSelf());
  int frames = 0;
  while (bomb->typeState() != TypeState::die && frames < 300) {
    w.frames(1);
    ++frames;
  }
  ASSERT_EQ(bomb->typeState(), TypeState::die);
  EXPECT_LT(glm::distance(bomb->transform().position(), ProjectileWorld::kChest), 1.0f)
      << "it stopped on the hero";
  w.frames(1);
  EXPECT_EQ(explosions.explosions, 1);
  EXPECT_EQ(w.lost(), 8.0f);
  EXPECT_FALSE(model->activeSelf());
  w.seconds(0.9f);
  EXPECT_TRUE(ProjectileWorld::out(bomb)) << "the effect is still playing";
  w.seconds(0.2f);
  EXPECT_FALSE(ProjectileWorld::out(bomb));
  EXPECT_EQ(explosions.explosions, 1);
  EXPECT_EQ(w.blows(), 1);
}

}  // namespace projectile_bomb_test
