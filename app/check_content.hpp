#pragma once
#include <filesystem>

namespace island {

// Loads every content file and builds every world once, and checks that each world with a
// NavMeshSurface ships the mesh of its geometry; prints each problem. 0 when clean.
int runContentCheck(const std::filesystem::path& contentDir);

}  // namespace island
