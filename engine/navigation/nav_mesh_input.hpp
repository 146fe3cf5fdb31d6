#pragma once
// What a world's navigation mesh is built from: the surface's settings and the geometry of the
// sources it takes in, gathered in one order whoever gathers them. The running world and the
// tools that build and check the meshes shipped with the content must agree on the key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"

namespace engine {

class NavMeshSource;
class NavMeshSurface;
class World;

struct NavMeshInput {
  NavMeshSettings settings;  // usable values only
  NavGeometry geometry;
  std::uint64_t key = 0;  // geometry.hash(settings)
};

// The sources on the surface's layers, taken in the order their components were created, not
// the order they registered in. Each setting the build cannot use is replaced and described in
// `problems`.
NavMeshInput collectNavMeshInput(const NavMeshSurface& surface,
                                 std::vector<const NavMeshSource*> sources,
                                 std::vector<std::string>& problems);

// The input of a world as its file builds it, before anything in it has run: its first surface
// and the sources that are enabled on active entities. Nothing when it has no surface. Problems
// come as "place: message".
std::optional<NavMeshInput> authoredNavMeshInput(const World& world,
                                                 std::vector<std::string>& problems);

}  // namespace engine
