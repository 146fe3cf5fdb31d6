#pragma once
// How the game's phone-style vibrations ("buzz for N milliseconds") feel on a rumble motor. A
// motor needs a moment to spin up, so very short buzzes are stretched to be felt at all; at full
// strength a pad shakes far harder than a phone, so short taps stay light and only long buzzes
// grow strong; and a stray huge duration cannot leave the pad shaking for long.
#include <cstdint>
#include <optional>

namespace frontend {

struct RumblePulse {
  float strength = 0.0f;  // (0, 1]
  std::uint32_t milliseconds = 0;
};

inline constexpr std::uint32_t kShortestRumble = 40;  // ms
inline constexpr std::uint32_t kLongestRumble = 1000;
inline constexpr float kLightRumble = 0.35f;
inline constexpr float kStrongRumble = 0.8f;

// Empty when `milliseconds` asks for nothing (zero or less).
std::optional<RumblePulse> rumbleFor(int milliseconds);

}  // namespace frontend
