#pragma once
// Short device vibrations, e.g. for camera shakes.
#include <vector>

namespace engine {

class VibrationService {
 public:
  virtual ~VibrationService() = default;
  virtual void init() = 0;
  virtual void vibrate(int milliseconds) = 0;
};

// Keeps what was asked for, for tests and headless runs without a device.
class RecordingVibration : public VibrationService {
 public:
  void init() override { initialized_ = true; }
  void vibrate(int milliseconds) override { durations_.push_back(milliseconds); }

  bool initialized() const { return initialized_; }
  const std::vector<int>& durations() const { return durations_; }

 private:
  bool initialized_ = false;
  std::vector<int> durations_;
};

}  // namespace engine
