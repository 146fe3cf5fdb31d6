#pragma once
// Names one tween. Generation-checked: once the tween is gone (finished, killed, its target
// destroyed) the handle reads as dead and every control on it does nothing, even after its slot
// is reused. A default handle names no tween.
#include <cstdint>

namespace engine {

struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no tween

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(TweenHandle, TweenHandle) = default;
};

}  // namespace engine
