#pragma once
// Runs the game without a window for a number of frames or seconds, at a fixed frame time. The
// numbers are within the command line's limits (option_checks.hpp).
#include <string>

#include "app/game_app.hpp"

namespace island {

struct HeadlessOptions {
  AppSettings app;
  int frames = 0;  // 0: use seconds; otherwise it wins over them
  double seconds = 10.0;
  float dt = 1.0f / 60.0f;
  std::string traceFile;
};

int runHeadless(HeadlessOptions options);

}  // namespace island
