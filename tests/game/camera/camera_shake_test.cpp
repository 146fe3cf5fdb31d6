#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "camera_world.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/boost_data.hpp"

namespace {

using camera_test_support::CameraWorldTest;

float angleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class CameraShakeTest : public CameraWorldTest {};

// Each blow vibrates its own length and starts its shake from the rotation the camera had before
// the previous shake: a shake left half way would otherwise become the new rest rotation.
TEST_F(CameraShakeTest, EveryShakeRewindsThePreviousOneAndVibrates) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    int milliseconds;
  };
  const Boost::Data boost{};
  const Case cases[] = {
      {"felling", [] { EventManager::OnFelling.raise(); }, 30},
      {"boost", [&boost] { EventManager::OnBoost.raise(boost); }, 50},
      {"bomb", [] { EventManager::OnExplosionBomb.raise(); }, 30},
      {"location", [] { EventManager::OnShakeCameraInLocation.raise(); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frameSeconds = 0.02f;
    startCamera();
    move->world().system<engine::TweenManager>().setShakeSeed(7);
    EXPECT_TRUE(vibration.initialized());
    const glm::quat rest = cameraRotation();

    EventManager::OnShakeCameraInLocation.raise();  // 0.3 s, the longest shake
    frames(5);
    ASSERT_GT(angleBetween(rest, cameraRotation()), 1e-3f) << "the first shake is under way";

    c.raise();
    EXPECT_LT(angleBetween(rest, cameraRotation()), 1e-4f) << "rewound at once";
    frames(30);
    EXPECT_LT(angleBetween(rest, cameraRotation()), 1e-4f) << "the shake ends at rest";
    EXPECT_EQ(vibration.durations(), (std::vector<int>{50, c.milliseconds}));
  }
}

TEST_F(CameraShakeTest, AShakeDoesNotStopFollowing) {
  startCamera();
  EventManager::OnShakeCameraInLocation.raise();
  hero->transform().setPosition({2, 0, 3});
  frames(1);
  EXPECT_NEAR(cameraPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(cameraPosition().z, -6.0f, 1e-4f);
}

// The kick backs off half a unit along the view and comes back at 15 units a second of game time
// (frames of 0.02 s): slowed time slows it, stopped time holds it, and it keeps following off.
TEST_F(CameraShakeTest, TheDamageKickRunsOnGameTimeAndSuspendsFollowing) {
  struct Case {
    float timeScale;
    float firstStep;  // how far back after the kick's first frame
  };
  const Case cases[] = {{1.0f, 0.3f}, {0.5f, 0.15f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    frameSeconds = 0.02f;
    startCamera();
    const glm::vec3 base = cameraPosition();
    setTimeScale(c.timeScale);

    EventManager::OnPlayerTakeDamage.raise();
    hero->transform().setPosition({4, 0, 0});
    frames(1);
    EXPECT_TRUE(move->isTakeDamage());
    EXPECT_NEAR(cameraPosition().z, base.z - c.firstStep, 1e-4f);
    EXPECT_NEAR(cameraPosition().x, base.x, 1e-4f) << "not following the hero";

    frames(60);
    if (c.timeScale > 0.0f) {
      EXPECT_FALSE(move->isTakeDamage());
      EXPECT_NEAR(cameraPosition().x, 4.0f, 1e-4f) << "following again after the kick";
    } else {
      EXPECT_TRUE(move->isTakeDamage()) << "frozen with game time";
      EXPECT_NEAR(cameraPosition().z, base.z, 1e-4f);
    }
  }
}

}  // namespace
