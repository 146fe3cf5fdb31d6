#pragma once
// The offsets of punch and shake tweens: a run of swings away from the start value, from key to
// key with a smooth turn at each, that comes back to exactly zero at the end.
//
// Vibrato is in swings per second; a tween makes at least two (out and back), so a short punch
// with a low vibrato still reads as one bounce.
#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

struct Oscillation {
  enum class Kind : std::uint8_t { punch, shake };

  Kind kind = Kind::punch;
  glm::vec3 strength{0.0f};  // largest offset per axis (degrees for rotations)
  int vibrato = 10;
  // Punch: how far a swing back goes past the start, as a share of the swing out (0 to 1).
  float elasticity = 1.0f;
  // Shake: how far in degrees (0 to 180) each swing's direction may stray from straight back.
  float randomness = 90.0f;
  // Shake: swings shrink toward the end; otherwise they keep full strength until the last.
  bool fadeOut = true;
  // Shake: the tween's own random stream, so one shake replays the same way and none disturbs
  // the game's random source.
  std::uint32_t seed = 0;
};

// Offset at `progress` (clamped to [0, 1]) through a tween of `duration` seconds. Exactly zero at
// both ends.
glm::vec3 oscillationOffset(const Oscillation& oscillation, float duration, float progress);

}  // namespace engine
