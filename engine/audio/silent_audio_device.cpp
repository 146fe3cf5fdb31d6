/*
 * Appends one entry per play call and answers later calls from that list. A voice is found by its
 * position, so entries must never be removed or reordered; stopping or finishing just clears the
 * playing flag. Volumes are clamped to 0..1 when stored, and unknown voices are ignored or count
 * as silent.
 */
#include "engine/audio/silent_audio_device.hpp"

#include <algorithm>

namespace engine {

AudioDevice::Voice SilentAudioDevice::play(std::string_view clip, float volume, bool loop) {
  const auto voice = static_cast<Voice>(sounds_.size() + 1);
  sounds_.push_back(Sound{voice, std::string(clip), std::clamp(volume, 0.0f, 1.0f), loop, true});
  return voice;
}

void SilentAudioDevice::stop(Voice voice) {
  if (Sound* sound = find(voice)) sound->playing = false;
}

void SilentAudioDevice::finish(Voice voice) {
  // A looping sound has no end of its own, so it plays on until stop.
  if (Sound* sound = find(voice); sound != nullptr && !sound->loop) sound->playing = false;
}

void SilentAudioDevice::setVolume(Voice voice, float volume) {
  if (Sound* sound = find(voice)) sound->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudioDevice::isPlaying(Voice voice) const {
  const Sound* sound = find(voice);
  return sound != nullptr && sound->playing;
}

void SilentAudioDevice::setGlobalVolume(float volume) {
  globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioDevice::audibleVolume(Voice voice) const {
  const Sound* sound = find(voice);
  // A sound at 0.5 under a global 0.5 gives 0.25.
  return sound != nullptr && sound->playing ? sound->volume * globalVolume_ : 0.0f;
}

std::size_t SilentAudioDevice::playingCount() const {
  return static_cast<std::size_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return s.playing; }));
}

// Voices are numbered from 1 in play order, so a voice is its index plus one.
SilentAudioDevice::Sound* SilentAudioDevice::find(Voice voice) {
  // Without the zero test, voice - 1 would wrap to a huge index.
  return voice == 0 || voice > sounds_.size() ? nullptr : &sounds_[voice - 1];
}

const SilentAudioDevice::Sound* SilentAudioDevice::find(Voice voice) const {
  return voice == 0 || voice > sounds_.size() ? nullptr : &sounds_[voice - 1];
}

}  // namespace engine
