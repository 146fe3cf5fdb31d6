#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Looked up on each call: an entity kept across a world load moves to the next world's system.
AudioDevice& AudioSource::device() const {
  return world().system<AudioSystem>().device();
}

void AudioSource::setClip(std::string clip) {
  stop();
  clip_ = std::move(clip);
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && device().isPlaying(voice_);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip_.empty()) return;
  stop();
  voice_ = device().play(clip_, volume_, loop_);
}

void AudioSource::stop() {
  if (voice_ == 0) return;
  device().stop(voice_);
  voice_ = 0;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) device().setVolume(voice_, volume_);
}

void AudioSource::onEnable() {
  if (playOnEnable_) play();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace engine
