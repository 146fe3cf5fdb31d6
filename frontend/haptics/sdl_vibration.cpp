/*
 * Implements the haptic device interfaces with SDL and picks the device the game vibrates on. The
 * device list lives only while a device is being chosen; the motor that is kept holds its own
 * reference to the haptic subsystem, so it goes on working after the list is destroyed.
 */
#include "frontend/haptics/sdl_vibration.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "frontend/haptics/device_vibration.hpp"

namespace frontend {

namespace {

// SDL counts how often its subsystems were started, so every holder of one of these keeps the
// haptic subsystem alive until the last of them is gone.
class HapticSubsystem {
 public:
  HapticSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {}
  ~HapticSubsystem() {
    // A failed start must not be matched by a quit, or another holder's count would be dropped.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  HapticSubsystem(const HapticSubsystem&) = delete;
  HapticSubsystem& operator=(const HapticSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// Owns the opened haptic handle and closes it on destruction.
class SdlRumbleMotor : public RumbleMotor {
 public:
  explicit SdlRumbleMotor(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlRumbleMotor() override { SDL_HapticClose(haptic_); }
  SdlRumbleMotor(const SdlRumbleMotor&) = delete;
  SdlRumbleMotor& operator=(const SdlRumbleMotor&) = delete;

  bool play(const RumblePulse& pulse) override {
    return SDL_HapticRumblePlay(haptic_, pulse.strength, pulse.milliseconds) == 0;
  }

 private:
  // The destructor body runs before members are destroyed, so the device closes while the
  // subsystem is still up.
  HapticSubsystem subsystem_;  // outlives haptic_'s close above
  SDL_Haptic* haptic_;
};

class SdlHapticDevices : public HapticDevices {
 public:
  int count() override { return subsystem_.ok() ? SDL_NumHaptics() : 0; }
  std::string name(int index) override {
    const char* name = SDL_HapticName(index);
    return name != nullptr ? name : "haptic device " + std::to_string(index);
  }
  std::unique_ptr<RumbleMotor> openRumble(int index) override {
    SDL_Haptic* haptic = SDL_HapticOpen(index);
    if (haptic == nullptr) return nullptr;
    // The motor takes the handle before the rumble checks, so returning null below also closes the
    // device.
    auto motor = std::make_unique<SdlRumbleMotor>(haptic);
    // Support is compared with SDL_TRUE because SDL reports errors as negative values; the rumble
    // must be initialised before it can play.
    if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
      return nullptr;
    }
    return motor;
  }

 private:
  HapticSubsystem subsystem_;
};

}  // namespace

std::unique_ptr<engine::VibrationService> openSdlVibration() {
  SdlHapticDevices devices;
  auto vibration = openDeviceVibration(devices);
  if (vibration) engine::log::info("Vibration goes to '{}'", vibration->deviceName());
  return vibration;
}

}  // namespace frontend
