#pragma once
// The navigation meshes shipped with a content folder, one per world that has a NavMeshSurface:
// the input each one is built from, read off the world as its file builds it, and the check that
// every shipped file is the mesh of that input.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_library.hpp"
#include "engine/content/content_problem.hpp"
#include "engine/navigation/nav_mesh_input.hpp"

namespace island {

struct WorldNavMeshInput {
  std::string world;
  engine::NavMeshInput input;
};

// Each world of the loaded `library` that has a NavMeshSurface, in name order. Settings the
// build cannot use are described in `warnings`.
std::vector<WorldNavMeshInput> authoredNavMeshInputs(engine::ContentLibrary& library,
                                                     std::vector<std::string>& warnings);

// "navmesh/<World>.bin", as problems name it.
std::string shippedNavMeshName(const std::string& world);

// One problem for each such world whose shipped mesh is missing, built from other input, damaged
// or refused by Detour, and one for each shipped file that belongs to no such world.
std::vector<engine::ContentProblem> checkShippedNavMeshes(engine::ContentLibrary& library,
                                                          const std::filesystem::path& contentDir);

// The .bin files of the shipped folder whose names `needed` ("<World>.bin") leaves out.
std::set<std::filesystem::path> strayShippedNavMeshes(const std::filesystem::path& contentDir,
                                                      const std::set<std::string>& needed);

}  // namespace island
