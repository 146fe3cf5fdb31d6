#pragma once
// Identifies one procedural mesh: a shape at a size. Sizes are compared in tenths of a
// millimetre so that float noise in authored sizes does not build near-identical meshes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.hpp"

namespace frontend {

struct MeshKey {
  engine::MeshShape shape = engine::MeshShape::box;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  static constexpr float kStepsPerUnit = 10000.0f;

  static MeshKey of(engine::MeshShape shape, glm::vec3 size) {
    const auto step = [](float v) {
      return static_cast<std::int32_t>(std::lround(std::abs(v) * kStepsPerUnit));
    };
    return {shape, step(size.x), step(size.y), step(size.z)};
  }
  glm::vec3 size() const { return glm::vec3(x, y, z) / kStepsPerUnit; }

  friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

struct MeshKeyHash {
  std::size_t operator()(const MeshKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.shape);
    for (std::int32_t v : {k.x, k.y, k.z}) h = h * 1000003u ^ std::hash<std::int32_t>{}(v);
    return h;
  }
};

}  // namespace frontend
