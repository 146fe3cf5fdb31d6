#pragma once
// The desktop game's vibration: the first SDL haptic device that can rumble (a game pad).
#include <memory>

#include "engine/services/vibration.hpp"

namespace frontend {

// Null when SDL reports no device that can rumble; the caller then keeps its fallback.
std::unique_ptr<engine::VibrationService> openSdlVibration();

}  // namespace frontend
