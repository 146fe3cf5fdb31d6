#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "camera_world.hpp"
#include "game/core/boost_data.hpp"
#include "game/ui/ui_setting.hpp"

namespace {

using camera_test_support::CameraWorldTest;

class CameraVibrationSettingTest : public CameraWorldTest {
 protected:
  void TearDown() override {
    CameraWorldTest::TearDown();
    ResetRunState();
  }
};

// The settings' switch is what the player sees: while it is off no blow vibrates, and the shakes
// still play.
TEST_F(CameraVibrationSettingTest, EveryBlowVibratesOnlyWhileTheSettingIsOn) {
  const Boost::Data boost{};
  const std::function<void()> blows[] = {
      [] { EventManager::OnFelling.raise(); },
      [&boost] { EventManager::OnBoost.raise(boost); },
      [] { EventManager::OnExplosionBomb.raise(); },
      [] { EventManager::OnShakeCameraInLocation.raise(); },
  };
  startCamera();
  UISetting::Vibration = false;
  for (const auto& blow : blows) blow();
  frames(2);
  EXPECT_TRUE(vibration.durations().empty());

  UISetting::Vibration = true;
  for (const auto& blow : blows) blow();
  EXPECT_EQ(vibration.durations(), (std::vector<int>{30, 50, 30, 50}));
}

}  // namespace
