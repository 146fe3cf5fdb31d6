#pragma once
// The headless device: plays nothing and remembers everything it was asked to play, so tests and
// scenario traces can see what would have been heard and how loud.
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  struct Sound {
    Voice voice = 0;
    std::string clip;
    float volume = 1.0f;  // the source's own
    bool loop = false;
    bool playing = true;
  };

  Voice play(std::string_view clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) const override;
  void setGlobalVolume(float volume) override;
  float globalVolume() const override { return globalVolume_; }

  // Clip lengths are unknown here: a one-shot plays until this says it has ended.
  void finish(Voice voice);

  // Every sound ever started, in order.
  const std::vector<Sound>& sounds() const { return sounds_; }
  // What a listener would hear of the voice now: its volume under the global one, 0 when stopped.
  float audibleVolume(Voice voice) const;
  std::size_t playingCount() const;

 private:
  Sound* find(Voice voice);
  const Sound* find(Voice voice) const;

  std::vector<Sound> sounds_;
  float globalVolume_ = 1.0f;
};

}  // namespace engine
