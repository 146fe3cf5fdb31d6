#pragma once
// The speakers: an SDL audio device whose callback mixes the playing voices. Clips are found by
// id through `findClip` and decoded on first play (WAV files converted to the device's format,
// tones generated); an id with no clip plays silence. Without a sound device the voices still
// run their course in time with the game, so sources report the same as with one.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "frontend/audio/mixer.hpp"
#include "frontend/audio/speaker_output.hpp"

namespace frontend {

class SdlAudioDevice : public engine::AudioDevice {
 public:
  using ClipLookup = std::function<const engine::AudioClip*(std::string_view id)>;

  // Opens the speakers when `openOutput` (through the first sound driver that can, see
  // speaker_output.hpp); logs once and goes on silently when none can.
  SdlAudioDevice(ClipLookup findClip, std::filesystem::path contentDir, bool openOutput);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  Voice play(std::string_view clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) const override;
  void setGlobalVolume(float volume) override;
  float globalVolume() const override;

  bool hasOutput() const { return device_ != 0; }
  int sampleRate() const { return sampleRate_; }
  // Without an output, advances the voices by the frame's real time; does nothing otherwise.
  void pump(float seconds);

 private:
  // Locks the callback out for as long as it lives.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) {
      if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
      if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  static void callback(void* self, Uint8* stream, int bytes);
  std::shared_ptr<const ClipSamples> clip(std::string_view id);
  ClipSamples decode(const engine::AudioClip& clip) const;

  // First in, last out: ALSA stays quiet for as long as a device of it may be open.
  QuietAlsa quietAlsa_;
  ClipLookup findClip_;
  std::filesystem::path contentDir_;
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 48000;
  mutable Mixer mixer_;
  std::map<std::string, std::shared_ptr<const ClipSamples>, std::less<>> clips_;
  std::vector<float> scratch_;  // for pump()
  double owedFrames_ = 0.0;
};

}  // namespace frontend
