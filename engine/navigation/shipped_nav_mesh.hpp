#pragma once
// Meshes built ahead of play and shipped with the content, one per world that has a
// NavMeshSurface: "<folder>/<World>.bin", written by `island --build-navigation`. They are in the
// cache's format, whose header holds the key of the input they were built from, so a world reads
// its mesh instead of building it for as long as its geometry and settings stay the ones the file
// was built from. Values are little-endian, as on every machine the game is built for.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/navigation/nav_mesh_data.hpp"

namespace engine {

// Bound in a world's container by whoever builds worlds from content: where their shipped meshes
// are. A world without it builds its mesh as it starts, and says nothing about shipped ones.
struct ShippedNavMeshFolder {
  std::filesystem::path path;
};

std::filesystem::path shippedNavMeshFile(const std::filesystem::path& folder,
                                         std::string_view world);

enum class ShippedNavMeshState {
  matches,     // built from this input
  missing,     // no file, or one that cannot be read
  otherInput,  // built from other geometry or settings
  damaged,     // not a mesh file, or not a whole one
};

struct ShippedNavMesh {
  ShippedNavMeshState state = ShippedNavMeshState::missing;
  NavMeshData mesh;  // when it matches
};

ShippedNavMesh readShippedNavMesh(const std::filesystem::path& file, std::uint64_t key);

// What is wrong with a file in `state`, as a sentence part: "was built from other geometry...".
std::string_view describe(ShippedNavMeshState state);

}  // namespace engine
