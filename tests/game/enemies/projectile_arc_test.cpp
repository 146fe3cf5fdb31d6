// Arrows and bombs: the arc to where the hero stood, the flight along it, and what an arrow
// does at its end.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/enemies/projectile_arrow.hpp"
#include "game/enemies/projectile_bomb.hpp"
#include "projectile_world.hpp"

namespace projectile_arc_test {

using projectile_support::ProjectileWorld;
using projectile_support::RecordChanges;

constexpr glm::vec3 kFarFromHero{40.0f, 0.0f, 40.0f};

const ProjectileArcMove* arcOf(const engine::Ref<ProjectileMain>& projectile) {
  return projectile->GetComponentFromItem<ProjectileArcMove>();
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct ArcCase {
  const char* name;
  TypeProjectile kind;
  const char* record;
  float smooth;
  float height;
  glm::vec3 start;
  glm::vec3 target;
  std::vector<glm::vec3> points;  // worked out by hand from the arc's rule
};

// The arc has (whole part of smooth) + 1 points. It climbs by (target.y - start.y) / 5 + H at
// first and by H / (smooth / 2) less at every point after, where H = |step z| + |step x| *
// height; its last point is the target itself.
TEST(ProjectileArc, PointsClimbAndFallToWhereTheHeroStood) {
  const std::vector<ArcCase> cases = {
      {"smooth 1: one point straight above the target",
       TypeProjectile::arrow,
       "Pr_Arrow",
       1.0f,
       1.0f,
       {0.0f, 1.2f, 0.0f},
       {4.0f, 0.2f, 0.0f},
       {{4.0f, 5.0f, 0.0f}, {4.0f, 0.2f, 0.0f}}},
      {"along x, height 2 doubles the lift",
       TypeProjectile::arrow,
       "Pr_Arrow",
       2.0f,
       2.0f,
       {0.0f, 1.0f, 0.0f},
       {6.0f, 1.0f, 0.0f},
       {{3.0f, 7.0f, 0.0f}, {6.0f, 7.0f, 0.0f}, {6.0f, 1.0f, 0.0f}}},
      {"along z the height factor does not count",
       TypeProjectile::arrow,
       "Pr_Arrow",
       2.0f,
       2.0f,
       {0.0f, 1.0f, 0.0f},
       {0.0f, 1.0f, 6.0f},
       {{0.0f, 4.0f, 3.0f}, {0.0f, 4.0f, 6.0f}, {0.0f, 1.0f, 6.0f}}},
      {"a bomb's four segments",
       TypeProjectile::bomb,
       "Pr_Bomb",
       4.0f,
       0.5f,
       {0.0f, 0.0f, 0.0f},
       {8.0f, 0.0f, 0.0f},
       {{2.0f, 1.0f, 0.0f},
        {4.0f, 1.5f, 0.0f},
        {6.0f, 1.5f, 0.0f},
        {8.0f, 1.0f, 0.0f},
        {8.0f, 0.0f, 0.0f}}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w(RecordChanges{{c.record, {{"smooth", c.smooth}, {"height", c.height}}}});
    ASSERT_TRUE(w.start());
    w.moveHero(kFarFromHero);
    engine::Ref<ProjectileMain> shot = w.shoot(c.kind, c.start, c.target);
    ASSERT_NE(shot, nullptr);
    const auto& path = arcOf(shot)->pathToPoint();
    ASSERT_EQ(path.size(), c.points.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      expectNear(path[i], c.points[i], "point " + std::to_string(i));
    }

    // The flight passes through every point in order, moving in `move`, and ends on the target.
    std::size_t reached = 0;
    for (int frame = 0; frame < 200 && w.out(shot) && shot->typeState() != TypeState::die;
         ++frame) {
      w.frames(1);
      if (shot->typeState() == TypeState::die) break;
      // A fresh copy joins the frame's late phase a frame after it was made.
      if (frame > 0) {
        EXPECT_EQ(shot->typeState(), TypeState::move) << "frame " << frame;
      }
      if (reached < c.points.size() &&
          glm::distance(shot->transform().position(), c.points[reached]) < 1e-4f) {
        ++reached;
      }
    }
    EXPECT_EQ(reached, c.points.size());
    EXPECT_EQ(shot->typeState(), TypeState::die);
    if (c.kind == TypeProjectile::arrow) {
      expectNear(shot->transform().position(), c.target, "where the arrow came down");
    }
    EXPECT_EQ(w.lost(), 0.0f) << "the hero stood far away";
  }
}

TEST(ProjectileArc, ArrowFacesThePointItFliesTo) {
  ProjectileWorld w;
  ASSERT_TRUE(w.start());
  w.moveHero(kFarFromHero);
  engine::Ref<ProjectileMain> arrow =
      w.shoot(TypeProjectile::arrow, {0.0f, 1.2f, 0.0f}, {12.0f, 0.0f, 5.0f});
  ASSERT_NE(arrow, nullptr);
  int steps = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const glm::vec3 before = arrow->transform().position();
    w.frames(1);
    const glm::vec3 step = arrow->transform().position() - before;
    // Frames that only move on to the next point (or wait to join the late phase) do not move.
    if (glm::length(step) == 0.0f) continue;
    ++steps;
    EXPECT_GT(glm::dot(arrow->transform().forward(), glm::normalize(step)), 0.999f)
        << "frame " << frame;
  }
  EXPECT_GE(steps, 6);
}

// An arrow that came down lies where it fell for 2 s; one that touched the hero sticks in him
// (follows him) as long. Then both go back to the pool.
TEST(ProjectileArc, ArrowLiesTwoSecondsWhereItEnded) {
  struct Case {
    const char* name;
    bool touchesHero;
  };
  for (const Case c : {Case{"came down", false}, Case{"in the hero", true}}) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    if (!c.touchesHero) w.moveHero(kFarFromHero);
    // The first arrow given back is destroyed by the pool's rule; the second one is parked.
    w.pools->poolPorjectile()->PutProjectile(
        w.pools->poolPorjectile()->GetProjectile(TypeProjectile::arrow));
    w.frames(1);
    engine::Ref<ProjectileMain> arrow =
        w.shoot(TypeProjectile::arrow, {8.0f, 1.2f, 0.0f}, ProjectileWorld::kChest, 10.0f);
    ASSERT_NE(arrow, nullptr);
    int frames = 0;
    while (arrow->typeState() != TypeState::die && frames < 300) {
      w.frames(1);
      ++frames;
    }
    ASSERT_EQ(arrow->typeState(), TypeState::die);
    EXPECT_EQ(w.lost(), c.touchesHero ? 10.0f : 0.0f);
    EXPECT_EQ(arrow->transform().parent() == &w.hero->transform(), c.touchesHero);
    const glm::vec3 stuckAt = arrow->transform().position() - w.hero->transform().position();

    w.hero->transform().translate({0.0f, 0.0f, 3.0f});
    w.seconds(ArrowMain::kLieSeconds - 0.1f);
    ASSERT_TRUE(w.out(arrow));
    EXPECT_EQ(arrow->typeState(), TypeState::die);
    if (c.touchesHero) {
      expectNear(arrow->transform().position() - w.hero->transform().position(), stuckAt,
                 "the arrow moves with the hero");
    }
    EXPECT_EQ(w.blows(), c.touchesHero ? 1 : 0) << "it hurts once";
    w.seconds(0.2f);
    EXPECT_FALSE(w.out(arrow));
    EXPECT_EQ(w.pools->poolPorjectile()->GetProjectile(TypeProjectile::arrow), arrow);
  }
}

// A reused arrow that touched the hero mid-arc starts its new arc at the first point, not where
// the last flight stopped.
TEST(ProjectileArc, ReusedArrowStartsItsNewArcAtTheFirstPoint) {
  // A flat arc (height 0 along x) at the hero's chest height, so he can step into it anywhere.
  ProjectileWorld w(
      RecordChanges{{"Pr_Arrow", {{"smooth", 6.0}, {"height", 0.0}, {"speedForward", 8.0}}}});
  ASSERT_TRUE(w.start());
  w.moveHero(kFarFromHero);
  w.pools->poolPorjectile()->PutProjectile(
      w.pools->poolPorjectile()->GetProjectile(TypeProjectile::arrow));
  engine::Ref<ProjectileMain> arrow =
      w.shoot(TypeProjectile::arrow, {0.0f, 1.0f, 0.0f}, {12.0f, 1.0f, 0.0f});
  ASSERT_NE(arrow, nullptr);
  while (arcOf(arrow)->indexPath() < 3 && arrow->typeState() != TypeState::die) w.frames(1);
  ASSERT_EQ(arcOf(arrow)->indexPath(), 3);
  // The hero steps into the arrow's way.
  w.moveHero(arrow->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f));
  w.frames(1);
  ASSERT_EQ(arrow->typeState(), TypeState::die);
  ASSERT_EQ(w.blows(), 1);
  w.moveHero(kFarFromHero);
  w.seconds(ArrowMain::kLieSeconds + 0.1f);
  ASSERT_FALSE(w.out(arrow));

  const glm::vec3 start{0.0f, 1.0f, -10.0f};
  engine::Ref<ProjectileMain> again = w.shoot(TypeProjectile::arrow, start, {0.0f, 1.0f, -22.0f});
  ASSERT_EQ(again, arrow);
  EXPECT_EQ(arcOf(again)->indexPath(), 0);
  const glm::vec3 first = arcOf(again)->pathToPoint().front();
  w.frames(1);
  const glm::vec3 step = again->transform().position() - start;
  ASSERT_GT(glm::length(step), 0.0f);
  EXPECT_GT(glm::dot(glm::normalize(step), glm::normalize(first - start)), 0.9999f)
      << "the first step heads for point 0 of the new arc";
}

}  // namespace projectile_arc_test
