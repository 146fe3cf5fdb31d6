// The capsule mover: sliding, stopping, the ground, triggers, and placement by others.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;

// The tests share one flat ground and one wall and place their own capsule. Positions are read
// straight after move(), which has its effect at once; frames are stepped only where other objects
// or trigger events are involved.
class CapsuleMoverTest : public PhysicsFixture {
 protected:
  static constexpr float kTolerance = 0.03f;  // the skin and the sweep's own precision

  void SetUp() override {
    // Flat ground at y = 0 and a wall whose face is the plane x = 2.
    place("Ground", {0, 0, 0}).addComponent<MeshCollider>().setPlane({100, 100});
    // Centred at 2.5 and 1 thick, so the near face is at x = 2. It runs from z = -20 to 20, longer
    // than any slide along it here.
    box("Wall", {2.5f, 0, 0}, {1, 10, 40});
  }

  // Radius 0.5, height 2, feet at the entity's origin.
  CapsuleMover& hero(const glm::vec3& position) {
    Entity& entity = place("Hero", position);
    auto& mover = entity.addComponent<CapsuleMover>();
    // Raises the capsule by half its height, which puts the entity's origin at the feet; with the
    // centre left at the origin, half of it would be in the ground.
    mover.setCenter({0, 1, 0});
    // Records the trigger events this entity receives, for step() to return.
    log(entity);
    return mover;
  }

  static glm::vec3 at(const CapsuleMover& mover) { return mover.transform().position(); }
};

TEST_F(CapsuleMoverTest, SlidesAlongAWallAndStopsAtIt) {
  CapsuleMover& mover = hero({0, 1, 0});
  // The wall stops the centre one radius before its face, at 2 - 0.5 = 1.5, while the 3 along z
  // are kept in full.
  mover.move({4, 0, 3});
  EXPECT_NEAR(at(mover).x, 1.5f, kTolerance) << "stopped by the wall";
  EXPECT_NEAR(at(mover).z, 3.0f, kTolerance) << "kept all of its motion along the wall";
  EXPECT_NEAR(at(mover).y, 1.0f, kTolerance);

  const glm::vec3 before = at(mover);
  mover.move({2, 0, 0});
  EXPECT_NEAR(at(mover).x, before.x, kTolerance) << "pushing straight into it goes nowhere";
  EXPECT_NEAR(at(mover).z, before.z, kTolerance);
}

TEST_F(CapsuleMoverTest, AnObstacleMovedIntoTheWayStopsItWhereItIsNow) {
  // Level with the capsule's middle, so the rock's near side faces it squarely.
  CapsuleMover& mover = hero({-4, 1, 0});
  SphereCollider& rock = sphere("Rock", {-1, 2, 20}, 1.0f, false);
  std::vector<Collider*> found;
  // The query makes physics work with the rock at its old place first, so a position remembered
  // from then would show up in the move below.
  physics().overlapSphere({-1, 2, 20}, 0.1f, kAllLayers, found);  // tested where it was
  ASSERT_EQ(found.size(), 1u);
  rock.transform().setPosition({-1, 2, 0});
  frames(1);

  // Unhindered it would reach x = -1. The rock's near side is at -1 - 1 = -2, and the capsule's
  // radius leaves its centre at -2.5.
  mover.move({3, 0, 0});
  EXPECT_NEAR(at(mover).x, -2.5f, kTolerance) << "stopped by the rock's near side";
}

TEST_F(CapsuleMoverTest, StaysOnTheGroundWhenPushedDownAndHasNoGravityOfItsOwn) {
  CapsuleMover& mover = hero({-5, 0.5f, 0});
  mover.move({0, 0, 0});
  EXPECT_FLOAT_EQ(at(mover).y, 0.5f) << "no gravity built in";
  EXPECT_FALSE(mover.isGrounded());

  // Asks for far more than the 0.5 there is to fall; the move ends at the ground and that contact
  // sets the grounded flag.
  mover.move({0, -3, 0});
  EXPECT_NEAR(at(mover).y, 0.0f, kTolerance);
  EXPECT_TRUE(mover.isGrounded());
  // The downward part presses the capsule onto the ground without slowing it, which is what keeps
  // it grounded while walking.
  mover.move({1, -0.5f, 0});  // walking, with the game's gravity term
  EXPECT_NEAR(at(mover).x, -4.0f, kTolerance);
  EXPECT_NEAR(at(mover).y, 0.0f, kTolerance);
  EXPECT_TRUE(mover.isGrounded());
  // A level move touches nothing below, so callers that need the flag have to include a downward
  // part in each move.
  mover.move({1, 0, 0});
  EXPECT_FALSE(mover.isGrounded()) << "grounded only by what the last move touched";
}

TEST_F(CapsuleMoverTest, PassesThroughTriggersAndEntersThem) {
  log(box("Zone", {-3, 1, 0}, {1, 2, 1}, true).entity());
  // Starts 0.1 above the ground, so that only the zone is met on the way.
  CapsuleMover& mover = hero({-6, 0.1f, 0});
  mover.move({3, 0, 0});
  EXPECT_NEAR(at(mover).x, -3.0f, kTolerance);
  // Both entities are logged, so one entry appears twice, once from each side.
  EXPECT_THAT(step(), ElementsAre("Zone enter Hero", "Hero enter Zone"));
}

TEST_F(CapsuleMoverTest, ADirectPlacementSticks) {
  CapsuleMover& mover = hero({-5, 0.5f, 0});
  // Gives the mover a contact and a position of its own before it is placed elsewhere, so that
  // going back to either would be noticed.
  mover.move({0, -1, 0});
  mover.transform().setPosition({-10, 3, 5});
  mover.transform().setEulerAngles({0, 90, 0});
  // The motion is in world axes: although the entity was just turned by 90 degrees, z goes from 5
  // to 6 and x stays.
  mover.move({0, 0, 1});
  EXPECT_NEAR(at(mover).x, -10.0f, kTolerance);
  EXPECT_NEAR(at(mover).y, 3.0f, kTolerance);
  EXPECT_NEAR(at(mover).z, 6.0f, kTolerance);
  EXPECT_NEAR(mover.transform().eulerAngles().y, 90.0f, 1e-3f) << "the mover never turns";
}

TEST_F(CapsuleMoverTest, AParentedCapsuleRidesItsParent) {
  Entity& ship = place("Ship", {-20, 5, 0});
  CapsuleMover& mover = hero({0, 0, 0});
  mover.transform().setParent(&ship.transform(), false);
  // The local position is set after parenting, so the capsule starts at (-20, 6, 0) in the world,
  // 1 above the ship.
  mover.transform().setLocalPosition({0, 1, 0});

  ship.transform().setPosition({-30, 5, 10});
  // The ship has carried the capsule to (-30, 6, 10) without a move of its own; the move then
  // starts from there and adds 1 in x.
  mover.move({1, 0, 0});
  EXPECT_NEAR(at(mover).x, -29.0f, kTolerance);
  EXPECT_NEAR(at(mover).y, 6.0f, kTolerance);
  EXPECT_NEAR(at(mover).z, 10.0f, kTolerance);
  EXPECT_NEAR(mover.transform().localPosition().x, 1.0f, kTolerance);
}

TEST_F(CapsuleMoverTest, ALyingMoverRestsOnItsSideAndReachesFurtherAlongItsAxis) {
  // A fence whose face is the plane z = 4.5, away from the wall.
  box("Fence", {-10, 0, 5}, {4, 10, 1});
  // No centre is set here, so the entity's position is the middle of the capsule. The fence's face
  // at 4.5 stops it at 4.5 - 0.5 = 4 standing and at 4.5 - 1 = 3.5 lying along z.
  struct Case {
    CapsuleAxis axis;
    float restingHeight;  // of the centre: half the height standing, the radius lying
    float stopZ;          // before the fence: the radius standing, half the height lying
  };
  for (const Case& c : {Case{CapsuleAxis::y, 1.0f, 4.0f}, Case{CapsuleAxis::z, 0.5f, 3.5f}}) {
    Entity& entity = place("Mover", {-10, 2, 0});
    auto& mover = entity.addComponent<CapsuleMover>();
    mover.setAxis(c.axis);
    mover.move({0, -5, 0});
    EXPECT_NEAR(at(mover).y, c.restingHeight, kTolerance) << static_cast<int>(c.axis);
    EXPECT_TRUE(mover.isGrounded());
    mover.move({0, 0, 10});
    EXPECT_NEAR(at(mover).z, c.stopZ, kTolerance) << static_cast<int>(c.axis);
    // The next mover is placed at the same spot; the frame lets this one go first, so that it is
    // not in the way.
    entity.destroy();
    frames(1);
  }
}

TEST_F(CapsuleMoverTest, KeepsItsSkinWidthFromWhatItTouches) {
  for (const float skin : {0.05f, 0.001f}) {
    Entity& entity = place("Mover", {-10, 2, 0});
    auto& mover = entity.addComponent<CapsuleMover>();
    mover.setSkinWidth(skin);
    mover.move({0, -5, 0});
    // The centre rests at half the height plus the skin: 1.05 and 1.001. kTolerance would be too
    // coarse here, being wider than the smaller skin itself.
    EXPECT_NEAR(at(mover).y, 1.0f + skin, 0.002f) << skin;
    entity.destroy();
    frames(1);
  }
}

TEST_F(CapsuleMoverTest, ADisabledMoverStaysPut) {
  CapsuleMover& mover = hero({-5, 1, 0});
  mover.setEnabled(false);
  mover.move({1, 0, 0});
  // Compared exactly, because a disabled mover must not even be nudged by its skin.
  EXPECT_EQ(at(mover), glm::vec3(-5, 1, 0));
}

}  // namespace
}  // namespace engine::physics_test
