/*
 * Steps a small world frame by frame and checks how the camera follows its target and widens its
 * view. The tests set rates in the shared config, start the camera from a placement, change the
 * hero, the target or the stick, run frames and compare the result. Both movement and zoom go a
 * share of the remaining way per frame, rate x 0.1 s, and a share of one or more arrives exactly
 * without overshooting.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "camera_world.hpp"

namespace {

using camera_test_support::CameraWorldTest;
using camera_test_support::Placement;

using camera_test_support::expectNear;

class CameraFollowTest : public CameraWorldTest {};

// The offset is what the authored placement had on the first frame; each frame closes
// speedForward x frame time of the way to hero + offset (frames of 0.1 s).
TEST_F(CameraFollowTest, FollowKeepsTheAuthoredOffset) {
  struct Case {
    const char* name;
    Placement start;
    glm::vec3 heroTo;
    float speedForward;
    glm::vec3 expected;
  };
  // In the half step the offset is (0, 13, -9), so the goal is (3, 13, 1). At 5 x 0.1 the camera
  // goes half the way from z -5 to 1 and stops at -2. A rate of 100 would give a share of 10,
  // which has to be held at 1 to land on the goal.
  const Case cases[] = {
      {"whole step", {{0, 0, 0}, {0, 13, -9}}, {4, 0, 2}, 100.0f, {4, 13, -7}},
      {"half step", {{3, 0, 4}, {3, 13, -5}}, {3, 0, 10}, 5.0f, {3, 13, -2}},
      {"no rate stays", {{3, 0, 4}, {3, 13, -5}}, {9, 0, 9}, 0.0f, {3, 13, -5}},
      {"offset off axis", {{0, 0, 0}, {1, 10, -6}}, {-2, 1, 0}, 100.0f, {-1, 11, -6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config.speedForward = c.speedForward;
    // Starting anew for each case makes the camera take its offset from that case's placement.
    startCamera(c.start);
    expectNear(move->startDistance(), c.start.camera - c.start.hero, "offset");
    expectNear(cameraPosition(), c.start.camera, "the first frame keeps the placement");

    hero->transform().setPosition(c.heroTo);
    frames(1);
    expectNear(cameraPosition(), c.expected, "after one frame");
    expectNear(move->returnPos(), c.expected, "where moves return to");
    EXPECT_EQ(main->typeState(), TypeState::move);
  }
}

TEST_F(CameraFollowTest, ANewTargetIsFollowedAndNoneMeansTheHeroAgainAndDeathStopsFollowing) {
  startCamera({{0, 0, 0}, {0, 13, -9}});
  engine::Entity& robber = hero->world().createEntity("Robber");
  robber.transform().setPosition({10, 0, 0});

  EventManager::OnChangeTargetCamera.raise(&robber.transform());
  frames(1);
  // The offset measured from the hero, (0, 13, -9), is reused for the robber at x 10 and not
  // measured again.
  expectNear(cameraPosition(), {10, 13, -9}, "follows the robber");

  EventManager::OnChangeTargetCamera.raise(nullptr);
  frames(1);
  expectNear(cameraPosition(), {0, 13, -9}, "back on the hero");

  main->ChangeState(TypeState::die);
  // The hero moves only after the state change, so any following left over would pull the camera
  // towards (5, 13, -4).
  hero->transform().setPosition({5, 0, 5});
  frames(2);
  expectNear(cameraPosition(), {0, 13, -9}, "a dead camera unit stays put");
  EXPECT_FALSE(move->isMoving());
}

// The view widens only when |x| + |y| of the stick is strictly above 1, whatever its length.
TEST_F(CameraFollowTest, FieldOfViewWidensOnlyBeyondASumOfOne) {
  struct Case {
    glm::vec2 stick;
    float speedZoom;
    float expected;
  };
  // (0.5, 0.5) sums to exactly 1 and does not widen, while (0.6, 0.6) does with a sum of 1.2,
  // though its length is only about 0.85. The negative stick shows that the sum uses absolute
  // values.
  const Case cases[] = {
      {{0.0f, 0.0f}, 100.0f, 45.0f}, {{0.0f, 1.0f}, 100.0f, 45.0f}, {{0.5f, 0.5f}, 100.0f, 45.0f},
      {{0.6f, 0.6f}, 100.0f, 50.0f}, {{0.8f, 0.6f}, 100.0f, 50.0f}, {{-0.8f, -0.6f}, 100.0f, 50.0f},
      {{0.8f, 0.6f}, 2.0f, 46.0f},  // a fifth of the way at 2 x 0.1 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stick (" + std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y) +
                 ") zoom " + std::to_string(c.speedZoom));
    config.speedZoom = c.speedZoom;
    startCamera();
    holdStick(c.stick);
    frames(1);
    EXPECT_NEAR(lens->fieldOfView(), c.expected, 1e-4f);

    joystick->release();
    frames(1);
    // At a zoom rate of 10 or more one frame covers the whole way back. At 2 it covers a fifth:
    // from 46 towards 45, that is 45.8.
    EXPECT_NEAR(lens->fieldOfView(), c.speedZoom >= 10.0f ? kFieldOfView : 45.8f, 1e-4f)
        << "released, it narrows back toward the start view";
  }
}

}  // namespace
