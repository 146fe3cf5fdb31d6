#include "app/option_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/error_policy.hpp"

namespace island {

int checkedFrames(long long frames) {
  if (frames < 1 || frames > kMaxFrames) {
    engine::failStartup(fmt::format("--frames {} is out of range", frames),
                        fmt::format("give it a whole number of frames from 1 to {}", kMaxFrames),
                        2);
  }
  return static_cast<int>(frames);
}

double checkedSeconds(double seconds) {
  // Written so that NaN fails too.
  if (!(seconds > 0.0 && seconds <= kMaxSeconds)) {
    engine::failStartup(fmt::format("--seconds {} is out of range", seconds),
                        fmt::format("give it a number of seconds above 0 and at most {}",
                                    static_cast<long long>(kMaxSeconds)),
                        2);
  }
  return seconds;
}

float checkedFrameTime(double seconds) {
  if (!(seconds >= kMinFrameTime && seconds <= kMaxFrameTime)) {
    engine::failStartup(
        fmt::format("--dt {} is out of range", seconds),
        fmt::format("give it a frame time in seconds from {} to {}", kMinFrameTime, kMaxFrameTime),
        2);
  }
  return static_cast<float>(seconds);
}

int framesAtFixedStep(double seconds, float dt) {
  const double frames = std::ceil(seconds / static_cast<double>(dt) - 1e-9);
  return static_cast<int>(std::clamp(frames, 1.0, static_cast<double>(kMaxFrames)));
}

}  // namespace island
