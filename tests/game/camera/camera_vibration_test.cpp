// The camera's vibrations obey the settings window's switch; its shakes do not.
#include <gtest/gtest.h>

#include <vector>

#include "camera_world.hpp"
#include "game/ui/ui_setting.hpp"

namespace {

using camera_test_support::CameraWorldTest;

class CameraVibrationTest : public CameraWorldTest {
 protected:
  // The switch is static and outlives the world, and the last case leaves it off, so it is turned
  // on again for later tests.
  void TearDown() override {
    UISetting::Vibration = true;
    CameraWorldTest::TearDown();
  }
};

TEST_F(CameraVibrationTest, ShakesVibrateOnlyWhileTheSwitchIsOn) {
  const struct {
    bool on;
    // In the order raised: the location shake, then felling. startCamera empties the recorder
    // between cases.
    std::vector<int> durations;
  } cases[] = {{true, {50, 30}}, {false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    startCamera();
    UISetting::Vibration = c.on;
    EventManager::OnShakeCameraInLocation.raise();
    EventManager::OnFelling.raise();
    EXPECT_EQ(vibration.durations(), c.durations);
  }
}

}  // namespace
