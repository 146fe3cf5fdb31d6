// What each kind of projectile does to the hero it touches: one blow with the shooter's damage
// and critical damage, the bomb's blast without critical, the toxic shot's poison.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "projectile_world.hpp"

namespace projectile_hit_test {

using projectile_support::ExplosionCounter;
using projectile_support::ProjectileWorld;
using projectile_support::RecordChanges;

TEST(ProjectileHit, EachKindHurtsTheHeroItTouches) {
  struct Case {
    const char* name;
    TypeProjectile kind;
    float lost;  // with damage 7 and critical damage 3
    int blows;
    int explosions;
  };
  // Pr_Toxic poisons for 2 s every 0.5 s: four ticks.
  const std::vector<Case> cases = {
      {"arrow: damage and critical", TypeProjectile::arrow, 10.0f, 1, 0},
      {"knife: damage and critical", TypeProjectile::knife, 10.0f, 1, 0},
      {"magic sphere: damage and critical", TypeProjectile::magicSphere, 10.0f, 1, 0},
      {"bomb: damage only", TypeProjectile::bomb, 7.0f, 1, 1},
      {"toxic: four ticks of damage only", TypeProjectile::toxic, 28.0f, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    ExplosionCounter explosions;
    const glm::vec3 exit{-5.0f, 1.2f, 0.0f};
    engine::Ref<ProjectileMain> shot = w.shoot(c.kind, exit, ProjectileWorld::kChest, 7.0f, 3.0f);
    ASSERT_NE(shot, nullptr);
    w.seconds(4.0f);
    EXPECT_FLOAT_EQ(w.lost(), c.lost);
    EXPECT_EQ(w.blows(), c.blows);
    EXPECT_EQ(explosions.explosions, c.explosions);
    EXPECT_FALSE(ProjectileWorld::out(shot)) << "spent and back in the pool";
  }
}

// Projectiles react to the hero's detection volume only: other triggers and solid scenery on
// their way change nothing.
TEST(ProjectileHit, OtherCollidersDoNotStopAShot) {
  ProjectileWorld w(RecordChanges{{"Pr_Knife", {{"speedForward", 10.0}, {"timeLife", 1.0}}}});
  ASSERT_TRUE(w.start());
  w.moveHero({40.0f, 0.0f, 40.0f});
  for (const auto& [name, trigger] : {std::pair{"Zone", true}, std::pair{"Wall", false}}) {
    engine::Entity& thing = w.world().createEntity(name);
    thing.transform().setPosition({0.0f, 1.2f, trigger ? -16.0f : -13.0f});
    auto& box = thing.addComponent<engine::BoxCollider>();
    box.setSize({3.0f, 3.0f, 0.5f});
    box.setTrigger(trigger);
  }
  w.frames(1);
  const glm::vec3 exit{0.0f, 1.2f, -20.0f};
  engine::Ref<ProjectileMain> knife =
      w.shoot(TypeProjectile::knife, exit, exit + glm::vec3(0, 0, 1));
  ASSERT_NE(knife, nullptr);
  float farthest = 0.0f;
  for (int frame = 0; frame < 100 && ProjectileWorld::out(knife); ++frame) {
    farthest = glm::distance(knife->transform().position(), exit);
    w.frames(1);
  }
  EXPECT_NEAR(farthest, 10.0f, 0.3f) << "it flew its whole lifetime through both";
}

}  // namespace projectile_hit_test
