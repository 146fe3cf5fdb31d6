/*
 * Loads a world's prebuilt navigation mesh from disk. The key stored in the bytes is compared
 * before decoding, so a mesh built from other input is told apart from a broken file. Failures
 * come back as a state with an empty mesh, and describe puts that state into words.
 */
#include "engine/navigation/shipped_nav_mesh.hpp"

#include <string>

#include "engine/navigation/nav_mesh_cache.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {

std::filesystem::path shippedNavMeshFile(const std::filesystem::path& folder,
                                         std::string_view world) {
  return folder / (std::string(world) + ".bin");
}

ShippedNavMesh readShippedNavMesh(const std::filesystem::path& file, std::uint64_t key) {
  ShippedNavMesh shipped;
  const std::optional<std::string> bytes = readFile(file);
  // The state starts as missing, so an unreadable file needs nothing set.
  if (!bytes) return shipped;
  const std::optional<std::uint64_t> builtFor = encodedNavMeshKey(*bytes);
  if (builtFor && *builtFor != key) {
    shipped.state = ShippedNavMeshState::otherInput;
    return shipped;
  }
  // Bytes that yield no key also get here, and count as damaged when decoding fails.
  std::optional<NavMeshData> mesh = decodeNavMesh(*bytes, key);
  if (!mesh) {
    shipped.state = ShippedNavMeshState::damaged;
    return shipped;
  }
  shipped.state = ShippedNavMeshState::matches;
  shipped.mesh = std::move(*mesh);
  return shipped;
}

std::string_view describe(ShippedNavMeshState state) {
  switch (state) {
    case ShippedNavMeshState::matches:
      return "matches its world";
    case ShippedNavMeshState::missing:
      return "is missing";
    case ShippedNavMeshState::otherInput:
      return "was built from other geometry or settings";
    case ShippedNavMeshState::damaged:
      return "is damaged";
  }
  return "is unknown";
}

}  // namespace engine
