#pragma once
// Vibration on a rumble device. The devices are seen through two small interfaces, so which one
// is chosen and what each call of the game plays can be checked without any hardware; SDL's
// haptic devices implement them in sdl_vibration.cpp.
#include <memory>
#include <string>

#include "engine/services/vibration.hpp"
#include "frontend/haptics/rumble_pulse.hpp"

namespace frontend {

// A device opened for rumble; closing it (destruction) stops what it plays.
class RumbleMotor {
 public:
  virtual ~RumbleMotor() = default;
  // False when the device refused the pulse.
  virtual bool play(const RumblePulse& pulse) = 0;
};

class HapticDevices {
 public:
  virtual ~HapticDevices() = default;
  virtual int count() = 0;
  virtual std::string name(int index) = 0;
  // Null when device `index` cannot be opened or cannot rumble.
  virtual std::unique_ptr<RumbleMotor> openRumble(int index) = 0;
};

class DeviceVibration : public engine::VibrationService {
 public:
  DeviceVibration(std::unique_ptr<RumbleMotor> motor, std::string deviceName);

  // Nothing to do: the motor was made ready when its device was opened.
  void init() override {}
  void vibrate(int milliseconds) override;

  const std::string& deviceName() const { return deviceName_; }

 private:
  std::unique_ptr<RumbleMotor> motor_;
  std::string deviceName_;
  bool refusalLogged_ = false;
};

// Vibration on the first device that can rumble; null when none can, and the caller keeps its
// fallback.
std::unique_ptr<DeviceVibration> openDeviceVibration(HapticDevices& devices);

}  // namespace frontend
