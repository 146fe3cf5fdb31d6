/*
 * Maps a requested duration to a rumble strength and a bounded length.
 */
#include "frontend/haptics/rumble_pulse.hpp"

#include <algorithm>

namespace frontend {

namespace {

// Buzzes this long or longer get the strong rumble.
constexpr float kStrongFrom = 400.0f;  // ms

}  // namespace

std::optional<RumblePulse> rumbleFor(int milliseconds) {
  if (milliseconds <= 0) return std::nullopt;
  const auto asked = static_cast<std::uint32_t>(milliseconds);
  const std::uint32_t length = std::clamp(asked, kShortestRumble, kLongestRumble);
  const float shortest = static_cast<float>(kShortestRumble);
  // Strength grows linearly from 40 to 400 ms: 220 ms gives t = 0.5 and strength 0.575, while 10
  // ms becomes 40 ms at 0.35.
  const float t =
      std::clamp((static_cast<float>(length) - shortest) / (kStrongFrom - shortest), 0.0f, 1.0f);
  return RumblePulse{kLightRumble + (kStrongRumble - kLightRumble) * t, length};
}

}  // namespace frontend
