#pragma once
// A built navigation mesh in Detour's own serialised form: a grid of square tiles, each a blob
// Detour reads back as it is. This is what the cache stores.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct NavMeshTile {
  int x = 0;  // column along +x
  int z = 0;  // row along +z
  std::vector<unsigned char> data;
};

struct NavMeshData {
  glm::vec3 origin{0.0f};  // lower corner of tile (0, 0)
  float tileSize = 0.0f;   // metres along each side of a tile
  int columns = 0;
  int rows = 0;
  std::vector<NavMeshTile> tiles;  // tiles with no walkable polygon are left out

  bool empty() const { return tiles.empty(); }
  // Identifies the mesh's content, so two meshes can be told apart or matched cheaply.
  std::uint64_t digest() const;
};

}  // namespace engine
