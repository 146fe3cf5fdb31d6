/*
 * Generates a sine tone as interleaved stereo, with the same value in both channels and a linear
 * fade at each end.
 */
#include "frontend/audio/clip_samples.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace frontend {

ClipSamples generateTone(float frequency, float seconds, int sampleRate) {
  ClipSamples clip;
  const auto frames = static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate);
  clip.samples.resize(frames * 2);
  // Ten milliseconds, 480 frames at 48000 Hz, but at most half the tone, so the two fades never
  // overlap.
  const float fade = std::min(0.01f * sampleRate, frames / 2.0f);
  constexpr float kLevel = 0.3f;  // leaves headroom for several voices at once
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Zero on the first and last frame, so both are silent.
    const float distanceToEdge = std::min<float>(i, frames - 1 - i);
    const float envelope = fade > 0.0f ? std::min(1.0f, distanceToEdge / fade) : 1.0f;
    const float value = kLevel * envelope * std::sin(glm::two_pi<float>() * frequency * t);
    clip.samples[2 * i] = value;
    clip.samples[2 * i + 1] = value;
  }
  return clip;
}

}  // namespace frontend
