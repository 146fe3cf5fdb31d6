#pragma once
// The clocks every component reads. Owned by the runtime, so game time counts from app start and
// survives world loads.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled frame time; inside a fixed step it is the step length.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Seconds of game time since the app started; frozen while the scale is 0.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Last write wins; windows only ever write 0 and 1.
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // A step of zero would owe infinitely many steps per frame.
  void setFixedDeltaTime(float step) {
    fixedDeltaTime_ = step < kMinimumFixedStep ? kMinimumFixedStep : step;
  }

  // Starts a frame: unscaled frame time in, scaled time derived from it. Long frames are clamped
  // so a stall does not fling every mover across the world.
  void beginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    if (unscaledSeconds > kMaximumDeltaTime) unscaledSeconds = kMaximumDeltaTime;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    frameDeltaTime_ = deltaTime_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
  }

  // True while another fixed step is owed; each call consumes one.
  bool takeFixedStep() {
    if (timeScale_ <= 0.0f || fixedAccumulator_ + 1e-6 < fixedDeltaTime_) return false;
    fixedAccumulator_ -= fixedDeltaTime_;
    return true;
  }
  void enterFixedStep() {
    inFixedStep_ = true;
    deltaTime_ = fixedDeltaTime_;
  }
  void leaveFixedStep() {
    inFixedStep_ = false;
    deltaTime_ = frameDeltaTime_;
  }

  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr float kMinimumFixedStep = 1.0f / 1000.0f;

 private:
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float frameDeltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  double fixedAccumulator_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
