/*
 * Keeps a bounded list of playing voices and sums them into a stereo buffer. play() appends a
 * voice and returns its number, which the other calls use to find it; mix() advances each voice's
 * read position and removes finished one-shots. A number whose voice is gone matches nothing, so
 * stopping it or setting its volume has no effect.
 */
#include "frontend/audio/mixer.hpp"

#include <algorithm>

namespace frontend {

Mixer::Mixer(std::size_t maxVoices) : maxVoices_(maxVoices) {
  // Reserved up front: play() never holds more than maxVoices_, so push_back does not reallocate.
  voices_.reserve(maxVoices_);
}

Mixer::Voice Mixer::play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop) {
  if (voices_.size() >= maxVoices_) {
    // The oldest one-shot gives way; music and ambience keep their slots.
    auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Playing& p) { return !p.loop; });
    if (oldest == voices_.end()) return 0;
    voices_.erase(oldest);
  }
  const Voice voice = nextVoice_++;
  // When the counter wraps, 0 is skipped because it means no voice.
  if (nextVoice_ == 0) nextVoice_ = 1;
  // The caller still gets a valid number, but no slot is taken, so isPlaying() is false at once.
  if (!loop && (!clip || clip->frames() == 0)) return voice;  // over before it began
  voices_.push_back({voice, std::move(clip), 0, volume, loop});
  return voice;
}

Mixer::Playing* Mixer::find(Voice voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Playing& p) { return p.voice == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Playing* Mixer::find(Voice voice) const {
  return const_cast<Mixer*>(this)->find(voice);
}

void Mixer::stop(Voice voice) {
  std::erase_if(voices_, [voice](const Playing& p) { return p.voice == voice; });
}

void Mixer::setVolume(Voice voice, float volume) {
  if (Playing* p = find(voice)) p->volume = volume;
}

bool Mixer::isPlaying(Voice voice) const {
  return voice != 0 && find(voice) != nullptr;
}

void Mixer::mix(float* out, std::size_t frames) {
  std::fill_n(out, frames * 2, 0.0f);
  for (Playing& p : voices_) {
    const std::size_t length = p.clip ? p.clip->frames() : 0;
    if (length == 0) continue;
    const float gain = p.volume * globalVolume_;
    const float* source = p.clip->samples.data();
    for (std::size_t i = 0; i < frames; ++i) {
      // The position carries over between calls. A looping clip of 3 frames mixed for 5 reads 0,
      // 1, 2, 0, 1 and resumes at 2.
      if (p.frame >= length) {
        if (!p.loop) break;
        p.frame = 0;
      }
      out[2 * i] += source[2 * p.frame] * gain;
      out[2 * i + 1] += source[2 * p.frame + 1] * gain;
      ++p.frame;
    }
  }
  std::erase_if(voices_, [](const Playing& p) {
    return !p.loop && (!p.clip || p.frame >= p.clip->frames());
  });
  // Clamped only after all voices are summed, so loud and opposite samples can still cancel out.
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
