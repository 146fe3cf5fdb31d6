#pragma once
// The steps every window test repeats: run frames through the window and the runtime, and take
// the last one as a picture.
#include <functional>
#include <string>

#include "engine/core/runtime.hpp"
#include "frontend/desktop_frontend.hpp"
#include "gui/support/picture.hpp"

namespace frontend::testing {

// `count` fixed steps of `step` seconds; every frame but the last is presented, so that a
// screenshot taken next shows the last one. `beforeEach(i)` runs ahead of every frame.
void runWindowFrames(DesktopFrontend& window, engine::Runtime& runtime, int count, float step,
                     const std::function<void(int)>& beforeEach = {});

// The last frame, saved as `name` in the output folder and read back; presented afterwards.
Picture shootWindow(DesktopFrontend& window, const std::string& name);

}  // namespace frontend::testing
