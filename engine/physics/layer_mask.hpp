#pragma once
// Layers are indexes 0 to 31 on entities; queries take masks of them.
#include <cstdint>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask bit of a layer; 0 for an index outside 0 to 31.
constexpr std::uint32_t layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? std::uint32_t{1} << layer : 0;
}

}  // namespace engine
