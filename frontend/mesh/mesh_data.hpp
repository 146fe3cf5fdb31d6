#pragma once
// A triangle mesh as the renderer uploads it: positions with face normals (the low-poly look
// wants hard edges) and counter-clockwise triangles seen from outside.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace frontend {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  Bounds bounds;
};

}  // namespace frontend
