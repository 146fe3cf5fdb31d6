/*
 * Keeps the newest kFrames frame times in a ring with a running sum, so the average needs no loop.
 */
#include "frontend/debug/frame_timer.hpp"

namespace frontend {

void FrameTimer::add(float seconds) {
  const float ms = seconds * 1000.0f;
  if (count_ == kFrames) {
    sum_ -= ring_[next_];
  } else {
    ++count_;
  }
  ring_[next_] = ms;
  sum_ += ms;
  next_ = (next_ + 1) % kFrames;
}

const std::array<float, FrameTimer::kFrames>& FrameTimer::millisecondsInOrder() {
  // Once full, the slot to be overwritten next is the oldest: with next_ at 5 the order is 5 to
  // 239, then 0 to 4.
  const std::size_t oldest = count_ == kFrames ? next_ : 0;
  for (std::size_t i = 0; i < count_; ++i) ordered_[i] = ring_[(oldest + i) % kFrames];
  return ordered_;
}

float FrameTimer::averageMilliseconds() const {
  return count_ == 0 ? 0.0f : static_cast<float>(sum_ / static_cast<double>(count_));
}

float FrameTimer::framesPerSecond() const {
  const float ms = averageMilliseconds();
  return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

}  // namespace frontend
