/*
 * Drives a window and a runtime through fixed steps for the window tests, then turns the frame
 * left unpresented into a picture.
 */
#include "gui/support/window_run.hpp"

#include <gtest/gtest.h>

namespace frontend::testing {

void runWindowFrames(DesktopFrontend& window, engine::Runtime& runtime, int count, float step,
                     const std::function<void(int)>& beforeEach) {
  for (int i = 0; i < count; ++i) {
    if (beforeEach) beforeEach(i);
    // A failed assertion returns from this helper only, so the calling test carries on.
    ASSERT_TRUE(window.pollEvents(runtime));
    window.tick(step);
    runtime.frame(step);
    if (i + 1 < count) window.present();
  }
}

Picture shootWindow(DesktopFrontend& window, const std::string& name) {
  const auto file = outputFolder() / name;
  std::string error;
  EXPECT_TRUE(window.saveScreenshot(file, error)) << error;
  window.present();
  return Picture::load(file);
}

}  // namespace frontend::testing
