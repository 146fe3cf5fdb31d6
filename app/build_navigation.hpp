#pragma once
#include <filesystem>

namespace island {

// `island --build-navigation`: builds the navigation mesh of every world that has a
// NavMeshSurface and writes it next to the content as navmesh/<World>.bin, which the world then
// reads instead of building it; removes the files of worlds that no longer have a surface. Run it
// after changing a world's walkable geometry or its surface. Rebuilding an unchanged world gives
// the same bytes. 0 when every mesh is in place.
int runNavigationBuild(const std::filesystem::path& contentDir);

}  // namespace island
