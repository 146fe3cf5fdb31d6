#pragma once
#include <filesystem>
#include <vector>

#include "engine/content/content_library.hpp"
#include "engine/content/content_problem.hpp"

namespace island {

// Loads `contentDir` into `library`, builds every world once and checks that each world with a
// NavMeshSurface ships the mesh of its geometry: every problem found, none when clean.
std::vector<engine::ContentProblem> findContentProblems(engine::ContentLibrary& library,
                                                        const std::filesystem::path& contentDir);

// Runs findContentProblems on a library of its own and prints each problem. 0 when clean.
int runContentCheck(const std::filesystem::path& contentDir);

}  // namespace island
