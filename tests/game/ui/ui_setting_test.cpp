// The settings switches live for one run of the app: every start begins with vibration on.
#include "game/ui/ui_setting.hpp"

#include <gtest/gtest.h>

#include "game/run_state.hpp"

namespace {

TEST(UISettingTest, EveryRunStartsWithVibrationOn) {
  UISetting::Vibration = false;
  ResetRunState();
  EXPECT_TRUE(UISetting::Vibration);
}

}  // namespace
