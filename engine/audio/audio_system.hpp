#pragma once
// A world's door to the audio device and its global volume. The device is the runtime's
// (Services::audio, which the app chooses); a device bound in the world's container takes its
// place, as worlds built by hand in tests do; a world with neither gets a silent device of its
// own, whose global volume then lasts only as long as the world. The device must outlive the
// world: sources stop their sounds when the world unloads.
#include "engine/audio/audio_device.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/core/world_system.hpp"

namespace engine {

class World;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);

  AudioDevice& device();

  // 0..1, clamped; 0 silences all sound at once.
  float globalVolume() { return device().globalVolume(); }
  void setGlobalVolume(float volume);

 private:
  World* world_;
  AudioDevice* device_ = nullptr;  // chosen on first use, then kept for the world's life
  SilentAudioDevice fallback_;
};

}  // namespace engine
