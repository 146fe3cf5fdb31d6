// The stick walks the hero: the direction is turned by the camera's offset, the body turns
// towards the heading, the model towards the target at half speed, and nothing moves while the
// hero is cut off or dead.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/transform.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/game_resource_component.hpp"

namespace {

using player_test_support::ControlWorldTest;
using player_test_support::HeroSetup;

constexpr float kSpeed = 6.0f;

class PlayerControlTest : public ControlWorldTest {};

struct StickCase {
  const char* name;
  glm::vec2 stick;
  float offsetYaw;
  glm::vec3 walked;  // world direction of one frame's step
};

// Pushing up walks away from the camera: a yaw of 90 turns "up" into +x.
TEST_F(PlayerControlTest, TheStickIsTurnedByTheOffsetAndWalksTheHeroInTheSameFrame) {
  const float diagonal = std::sqrt(0.5f);
  const StickCase cases[] = {
      {"up, no offset", {0.0f, 1.0f}, 0.0f, {0.0f, 0.0f, 1.0f}},
      {"up along one axis, offset 90", {0.0f, 1.0f}, 90.0f, {1.0f, 0.0f, 0.0f}},
      {"right along one axis, offset 90", {1.0f, 0.0f}, 90.0f, {0.0f, 0.0f, -1.0f}},
      {"diagonal, offset -45", {diagonal, diagonal}, -45.0f, {0.0f, 0.0f, 1.0f}},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    startHero({.offsetYaw = c.offsetYaw});
    push(c.stick.x, c.stick.y);
    const glm::vec3 before = position();
    frames(1);
    const glm::vec3 step = position() - before;
    EXPECT_NEAR(step.x, c.walked.x * kSpeed * kFrame, 1e-3f);
    EXPECT_NEAR(step.z, c.walked.z * kSpeed * kFrame, 1e-3f);
    EXPECT_NEAR(glm::length(control->floatingJoystickV() - c.walked), 0.0f, 1e-4f);
    EXPECT_EQ(main->typeState(), TypeState::move);
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_FLOAT_EQ(animator->getFloat("SpeedRun"), 1.4f);
  }
}

TEST_F(PlayerControlTest, ReleasingStopsTheRunAtOnceWhileTheBodyKeepsTurningToTheLastHeading) {
  // Facing north; the heading starts east, so every frame turns the body 10 degrees east.
  startHero();
  const float turnPerFrame = 40.0f * kFrame;
  const float atStart = yawOf(root->transform().rotation());
  push(0.0f, -1.0f);  // south: the heading swings round through east
  frames(1);
  ASSERT_EQ(main->typeState(), TypeState::move);
  ASSERT_TRUE(animator->getBool("Run"));
  EXPECT_NEAR(yawOf(root->transform().rotation()) - atStart, turnPerFrame, 0.1f);

  release();
  const glm::vec3 before = position();
  frames(1);
  EXPECT_EQ(main->typeState(), TypeState::idle);
  EXPECT_FALSE(animator->getBool("Run"));
  EXPECT_EQ(position(), before);
  EXPECT_NEAR(yawOf(root->transform().rotation()) - atStart, 2.0f * turnPerFrame, 0.1f)
      << "the released stick still sends the last heading";
  const glm::vec3 lastHeading = control->directionV();
  frames(20);
  EXPECT_LT(engine::math::angle(root->transform().forward(), lastHeading), 0.2f);
}

// A heading opposite to the facing swings round by at most 2 radians instead of passing zero.
TEST_F(PlayerControlTest, AReversedStickSwingsTheHeadingRoundWithoutShrinkingIt) {
  startHero();
  const glm::vec3 facing = root->transform().forward();
  push(-facing.x, -facing.z);
  frames(1);
  const glm::vec3 heading = control->directionV();
  EXPECT_NEAR(glm::length(heading), 1.0f, 1e-4f);
  EXPECT_NEAR(engine::math::angle(facing, heading), glm::degrees(2.0f), 0.05f);
}

TEST_F(PlayerControlTest, ACutOffOrDeadHeroIgnoresTheStickAndKeepsItsState) {
  for (const TypeState state : {TypeState::disable, TypeState::die}) {
    SCOPED_TRACE(ToName(state));
    startHero();
    main->ChangeState(state);
    push(0.0f, 1.0f);
    const glm::vec3 before = position();
    const glm::quat facing = root->transform().rotation();
    frames(3);
    EXPECT_EQ(main->typeState(), state);
    EXPECT_EQ(position(), before);
    EXPECT_EQ(root->transform().rotation(), facing);
    EXPECT_FALSE(animator->getBool("Run"));
    EXPECT_FALSE(control->isControl());
    EXPECT_FALSE(move->isMoving());
  }
}

TEST_F(PlayerControlTest, ASecondBoostDuringTheFirstDoesNotSpeedTheWalkAgain) {
  startHero();
  push(0.0f, 1.0f);
  auto walkedInOneFrame = [this] {
    const glm::vec3 before = position();
    frames(1);
    return position().z - before.z;
  };
  const Boost::Data boost{2.0f, 5.0f};
  EventManager::OnBoost.raise(boost);
  const float boosted = (kSpeed + kSpeed * 2.0f / 5.0f) * kFrame;
  EXPECT_NEAR(walkedInOneFrame(), boosted, 1e-3f);
  EventManager::OnBoost.raise(boost);
  EXPECT_NEAR(walkedInOneFrame(), boosted, 1e-3f);
  seconds(5.0f);
  EXPECT_NEAR(walkedInOneFrame(), kSpeed * kFrame, 1e-3f);
}

struct TargetCase {
  const char* name;
  bool hasTarget;
  glm::vec3 targetOffset;  // from the hero
  bool targetAtOrigin;
  float goalYaw;  // where the model heads
};

// The hero faces east (yaw 90) and its model starts at yaw 150; rotation speed 40, so the model
// turns 5 degrees a frame towards its goal.
TEST_F(PlayerControlTest, TheModelTurnsToTheTargetOrBackToTheBodyAtHalfTheTurningSpeed) {
  const TargetCase cases[] = {
      {"no target: back to the body", false, {}, false, 90.0f},
      {"a target south of the hero", true, {0.0f, 0.0f, -10.0f}, false, 180.0f},
      {"a target at the origin counts as none", true, {}, true, 90.0f},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    startHero({.position = {3.0f, 0.0f, 0.0f}, .yaw = 90.0f});
    model->transform().setRotation(engine::math::fromEuler({0.0f, 150.0f, 0.0f}));
    engine::Entity& target = world().createEntity("Target");
    target.transform().setPosition(c.targetAtOrigin ? glm::vec3(0.0f)
                                                    : position() + c.targetOffset);
    if (c.hasTarget) control->OnDetectTarget(TypeObject::enemy, &target.transform());
    frames(1);
    const float step = 40.0f * 0.5f * kFrame;
    const float expected = c.goalYaw > 150.0f ? 150.0f + step : 150.0f - step;
    EXPECT_LT(offYaw(model->transform().rotation(), expected), 0.05f);
    EXPECT_NEAR(move->speedRotateToTarget(), 20.0f, 1e-5f);
  }
}

struct PickCase {
  const char* name;
  TypeState heroState;
  TypeObject kind;
  bool becomesTarget;
};

// The detector's list goes to the control as it is; the first unit in it decides.
TEST_F(PlayerControlTest, AnEnemyAlwaysBecomesTheTargetAResourceOnlyWhileTheHeroStandsStill) {
  const PickCase cases[] = {
      {"enemy while walking", TypeState::move, TypeObject::enemy, true},
      {"enemy while attacking", TypeState::attack, TypeObject::enemy, true},
      {"resource while standing", TypeState::idle, TypeObject::resource, true},
      {"resource while walking keeps the old one", TypeState::move, TypeObject::resource, false},
      {"neither kind keeps the old one", TypeState::idle, TypeObject::Nothing, false},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    startHero({.detector = true});
    auto unit = [this](const char* name, TypeObject kind) {
      auto& main = world().createEntity(name).addComponent<GameResourceComponent::Main>();
      main.gameResourceData().typeofObject = kind;
      return &main;
    };
    GameResourceComponent::Main* old = unit("Old", TypeObject::enemy);
    GameResourceComponent::Main* candidate = unit("Candidate", c.kind);
    GameResourceComponent::Main* behind = unit("Behind", TypeObject::enemy);
    detector->onDetectResource.raise({old});
    ASSERT_EQ(control->targetUnit(), &old->transform());
    main->ChangeState(c.heroState);
    detector->onDetectResource.raise({candidate, behind});
    EXPECT_EQ(control->targetUnit(), c.becomesTarget ? &candidate->transform() : &old->transform());

    // An empty detection clears whatever was chosen.
    detector->onDetectResource.raise({});
    EXPECT_EQ(control->targetUnit(), nullptr);
  }
}

}  // namespace
