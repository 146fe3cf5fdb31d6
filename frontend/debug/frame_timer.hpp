#pragma once
// The last few seconds of frame times, for the debug panel's graph and the frame rate.
#include <array>
#include <cstddef>

namespace frontend {

class FrameTimer {
 public:
  static constexpr std::size_t kFrames = 240;

  void add(float seconds);
  std::size_t count() const { return count_; }
  // Milliseconds, oldest first, as the graph plots them; `count()` of them are real.
  const std::array<float, kFrames>& millisecondsInOrder();
  // Over the frames kept; 0 before the first.
  float averageMilliseconds() const;
  float framesPerSecond() const;

 private:
  std::array<float, kFrames> ring_{};
  std::array<float, kFrames> ordered_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  double sum_ = 0.0;
};

}  // namespace frontend
