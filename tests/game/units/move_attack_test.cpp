/*
 * Checks when the move and attack components take their values from the unit's configuration, and
 * when the move component records its start placement. The fixture builds the unit and a child
 * body without either component. Each test adds one to the running world, links it to the main
 * component and then advances frames, which lets it look at the values before and after the first
 * frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/units/attack.hpp"
#include "game/units/move.hpp"

namespace {

using unit_test_support::TestConfig;
using unit_test_support::TestMain;

// The using-declaration makes the inherited link public, so a test can set it directly.
class TestMove : public BaseUnitComponent::Move {
 public:
  using Move::_baseUnitComponent;
};

class TestAttack : public BaseUnitComponent::Attack {
 public:
  using Attack::_baseUnitComponent;
};

// Compares each axis with a tolerance, since world positions pass through rotations and pick up
// rounding error.
void expectSamePlacement(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The role components sit on a child that is offset and turned within a placed unit, so local and
// world placement differ.
class UnitMoveAttackTest : public unit_test_support::UnitWorldTest {
 protected:
  void SetUp() override {
    // The four numbers all differ, so a value read from the wrong field would show.
    config.speedForward = 4.5f;
    config.speedBackward = 2.0f;
    config.speedRotate = 120.0f;
    config.damageAttack = 7.0f;
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Unit");
      // The root's quarter turn carries the body's local z offset of 2 onto the x axis. The body's
      // world position thus lies 2 from the root along x, far from its local (0, 1, 2).
      root.transform().setLocalPosition({10.0f, 0.0f, -3.0f});
      root.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
      main = &root.addComponent<TestMain>();
      main->setBaseUnitConfigSO(&config);
      body = &world.createEntity("Body", &root);
      body->transform().setLocalPosition({0.0f, 1.0f, 2.0f});
      body->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    });
  }

  TestConfig config;
  TestMain* main = nullptr;
  engine::Entity* body = nullptr;
};

TEST_F(UnitMoveAttackTest, MoveReadsSpeedsAndPlacementOnItsFirstFrame) {
  auto& move = body->addComponent<TestMove>();
  // Must be set before the first frame, when the component reads through it.
  move._baseUnitComponent = main;
  EXPECT_FLOAT_EQ(move.speedForward(), 0.0f) << "nothing is read on creation";

  frames(1);

  EXPECT_FLOAT_EQ(move.speedForward(), 4.5f);
  EXPECT_FLOAT_EQ(move.speedBackward(), 2.0f);
  EXPECT_FLOAT_EQ(move.speedRotate(), 120.0f);
  const engine::Transform& placed = body->transform();
  // If local and world positions agreed, the next check could not tell which one was captured.
  ASSERT_NE(placed.position(), placed.localPosition());
  expectSamePlacement(move.startPos(), placed.position());
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(glm::abs(glm::dot(move.startRot(), placed.rotation())), 1.0f, 1e-5f);
}

TEST_F(UnitMoveAttackTest, StartPlacementIsCapturedOnceNotFollowed) {
  auto& move = body->addComponent<TestMove>();
  move._baseUnitComponent = main;
  frames(1);
  // Copied by value before the root moves, because the body's own transform changes along with its
  // parent.
  const glm::vec3 start = body->transform().position();
  const glm::quat startRotation = body->transform().rotation();

  main->transform().setLocalPosition({-5.0f, 2.0f, 8.0f});
  main->transform().setLocalEulerAngles({0.0f, -45.0f, 0.0f});
  frames(2);

  expectSamePlacement(move.startPos(), start);
  EXPECT_NEAR(glm::abs(glm::dot(move.startRot(), startRotation)), 1.0f, 1e-5f);
}

TEST_F(UnitMoveAttackTest, AttackReadsItsDamageOnItsFirstFrame) {
  auto& attack = body->addComponent<TestAttack>();
  attack._baseUnitComponent = main;
  EXPECT_FLOAT_EQ(attack.damage(), 0.0f) << "nothing is read on creation";

  frames(1);

  EXPECT_FLOAT_EQ(attack.damage(), 7.0f);
  EXPECT_FALSE(attack.isAttack());
}

}  // namespace
