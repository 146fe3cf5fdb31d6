#pragma once
// A decoded sound, ready to mix: interleaved stereo floats at the output rate.
#include <cstddef>
#include <vector>

namespace frontend {

struct ClipSamples {
  std::vector<float> samples;  // left, right, left, right, ...
  std::size_t frames() const { return samples.size() / 2; }
};

// A sine tone with short fades at both ends, so generated beeps do not click.
ClipSamples generateTone(float frequency, float seconds, int sampleRate);

}  // namespace frontend
