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

// Keeps every request, for tests.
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

// Stands in for a device in headless runs, which may go on for hours: keeps only how many
// requests came and the last one.
class CountingVibration : public VibrationService {
 public:
  void init() override { initialized_ = true; }
  void vibrate(int milliseconds) override {
    ++requests_;
    lastDuration_ = milliseconds;
  }

  bool initialized() const { return initialized_; }
  long long requests() const { return requests_; }
  int lastDuration() const { return lastDuration_; }

 private:
  bool initialized_ = false;
  long long requests_ = 0;
  int lastDuration_ = 0;
};

}  // namespace engine
