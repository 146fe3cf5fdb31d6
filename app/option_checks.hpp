#pragma once
// The limits of the command line's numbers, one check per option. A value outside them ends
// start-up with exit status 2 and the range to give instead. Nothing is clamped: a run never
// lasts other than it was asked to, and any duration in range fits the frame counter.
#include "engine/core/time.hpp"

namespace island {

inline constexpr long long kMaxFrames = 1'000'000'000;  // 193 days at 60 frames a second
inline constexpr double kMaxSeconds = 1'000'000.0;      // 11.5 days
inline constexpr double kMinFrameTime = 0.001;
// The game's clock cuts longer frames short, so a longer --dt would run slower than asked.
inline constexpr double kMaxFrameTime = 0.25;
static_assert(kMaxSeconds / kMinFrameTime <= kMaxFrames);
static_assert(kMinFrameTime >= engine::Time::kMinimumFixedStep - 1e-9);
static_assert(kMaxFrameTime <= engine::Time::kMaximumDeltaTime);

int checkedFrames(long long frames);
double checkedSeconds(double seconds);
float checkedFrameTime(double seconds);

// The frames that a run of `seconds` takes at a fixed step of `dt`, both within their limits.
int framesAtFixedStep(double seconds, float dt);

}  // namespace island
