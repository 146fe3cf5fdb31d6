#pragma once
// Mixes the playing voices into stereo output under one global volume. Not thread-safe by
// itself: the audio device locks around every call. Mixing neither allocates nor frees, so it
// may run on the audio thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/audio/clip_samples.hpp"

namespace frontend {

class Mixer {
 public:
  using Voice = std::uint32_t;

  explicit Mixer(std::size_t maxVoices = 32);

  // 0 when the voice cannot be had: every slot holds a looping sound.
  Voice play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop);
  void stop(Voice voice);
  void setVolume(Voice voice, float volume);
  // A looping voice plays until stopped, even one whose clip is empty.
  bool isPlaying(Voice voice) const;
  std::size_t playingCount() const { return voices_.size(); }

  void setGlobalVolume(float volume) { globalVolume_ = volume; }
  float globalVolume() const { return globalVolume_; }

  // Writes `frames` stereo frames (overwriting `out`), clamped to [-1, 1], and drops the voices
  // that ended.
  void mix(float* out, std::size_t frames);

 private:
  struct Playing {
    Voice voice;
    std::shared_ptr<const ClipSamples> clip;
    std::size_t frame;
    float volume;
    bool loop;
  };
  Playing* find(Voice voice);
  const Playing* find(Voice voice) const;

  std::size_t maxVoices_;
  std::vector<Playing> voices_;  // in start order
  Voice nextVoice_ = 1;
  float globalVolume_ = 1.0f;
};

}  // namespace frontend
