#pragma once
// Built meshes on disk, one file per input: "<folder>/navmesh-<key>.bin", where the key is the
// hash of the geometry and settings the mesh was built from. A file that does not read back as
// a mesh of that key counts as missing, so a stale or damaged cache only costs a rebuild.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/navigation/nav_mesh_data.hpp"

namespace engine {

std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key);

std::string encodeNavMesh(const NavMeshData& mesh, std::uint64_t key);
std::optional<NavMeshData> decodeNavMesh(std::string_view bytes, std::uint64_t key);
// The key in the header of an encoded mesh; nothing when the bytes do not start like one.
std::optional<std::uint64_t> encodedNavMeshKey(std::string_view bytes);

std::optional<NavMeshData> loadCachedNavMesh(const std::filesystem::path& folder,
                                             std::uint64_t key);
// Creates the folder when needed; false with `error` filled when the file cannot be written.
bool storeCachedNavMesh(const std::filesystem::path& folder, std::uint64_t key,
                        const NavMeshData& mesh, std::string& error);

}  // namespace engine
