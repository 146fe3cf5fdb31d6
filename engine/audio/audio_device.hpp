#pragma once
// Where sounds go: the speakers in the desktop game, a silent recorder in headless runs. The
// device owns the one global volume, so it outlives world loads with the device itself.
#include <cstdint>
#include <string_view>

namespace engine {

class AudioDevice {
 public:
  // 0 is never a voice.
  using Voice = std::uint32_t;

  virtual ~AudioDevice() = default;

  // Starts the clip with this id from its beginning. `volume` is the source's own (0..1); the
  // device scales it by the global volume.
  virtual Voice play(std::string_view clip, float volume, bool loop) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void setVolume(Voice voice, float volume) = 0;
  // False once stopped or once a clip that does not loop has ended; false for unknown voices.
  virtual bool isPlaying(Voice voice) const = 0;

  // 0..1; 0 silences every voice at once, playing or yet to play.
  virtual void setGlobalVolume(float volume) = 0;
  virtual float globalVolume() const = 0;
};

}  // namespace engine
