/*
 * Hashes the grid's layout and its tiles in stored order, so reordering tiles changes the input to
 * the digest.
 */
#include "engine/navigation/nav_mesh_data.hpp"

#include "engine/navigation/fnv1a.hpp"

namespace engine {

std::uint64_t NavMeshData::digest() const {
  Fnv1a h;
  h.value(origin);
  h.value(tileSize);
  h.value(columns);
  h.value(rows);
  for (const NavMeshTile& tile : tiles) {
    h.value(tile.x);
    h.value(tile.z);
    // The size goes first to mark where each tile's data ends.
    h.value(tile.data.size());
    h.bytes(tile.data.data(), tile.data.size());
  }
  return h.result();
}

}  // namespace engine
