/*
 * Plays the game's vibrations on the first device that opens for rumble, turning each duration
 * into a pulse first.
 */
#include "frontend/haptics/device_vibration.hpp"

#include "engine/core/log.hpp"

namespace frontend {

DeviceVibration::DeviceVibration(std::unique_ptr<RumbleMotor> motor, std::string deviceName)
    : motor_(std::move(motor)), deviceName_(std::move(deviceName)) {}

void DeviceVibration::vibrate(int milliseconds) {
  const std::optional<RumblePulse> pulse = rumbleFor(milliseconds);
  // The order matters: the motor is tried on each valid request, even after a refusal was logged,
  // so a pad that recovers rumbles again.
  if (!pulse || motor_->play(*pulse) || refusalLogged_) return;
  // Once is enough: a pad that stopped taking rumble would otherwise fill the log.
  engine::log::warn("The rumble device '{}' refused a vibration", deviceName_);
  refusalLogged_ = true;
}

std::unique_ptr<DeviceVibration> openDeviceVibration(HapticDevices& devices) {
  const int count = devices.count();
  for (int i = 0; i < count; ++i) {
    if (auto motor = devices.openRumble(i)) {
      return std::make_unique<DeviceVibration>(std::move(motor), devices.name(i));
    }
  }
  return nullptr;
}

}  // namespace frontend
