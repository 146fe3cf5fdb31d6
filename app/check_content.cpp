/*
 * Checks content in stages, each run only when the one before it succeeded: loading, building the
 * worlds, then comparing the shipped meshes. A failed load therefore hides what the later stages
 * would find, and mending it can bring up new problems.
 */
#include "app/check_content.hpp"

#include <iostream>

#include "app/shipped_navigation.hpp"
#include "engine/content/type_registry.hpp"
#include "game/register_types.hpp"

namespace island {

std::vector<engine::ContentProblem> findContentProblems(engine::ContentLibrary& library,
                                                        const std::filesystem::path& contentDir) {
  const bool loaded = library.load(contentDir);
  const bool worlds = loaded && library.checkWorlds();
  // The result is a list of its own, so mesh problems added below do not appear in
  // library.problems().
  std::vector<engine::ContentProblem> problems = library.problems();
  // Only worlds that build cleanly can say what their navigation meshes are built from.
  if (loaded && worlds) {
    for (auto& problem : checkShippedNavMeshes(library, contentDir)) {
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

int runContentCheck(const std::filesystem::path& contentDir) {
  engine::TypeRegistry types;
  RegisterGameTypes(types);
  engine::ContentLibrary library(types);
  // The library must outlive this call, since the success message still counts its worlds.
  const std::vector<engine::ContentProblem> problems = findContentProblems(library, contentDir);
  for (const auto& problem : problems) std::cerr << problem.text() << '\n';
  if (!problems.empty()) {
    std::cerr << "check-content: " << problems.size() << " problem(s) in " << contentDir.string()
              << '\n';
    return 1;
  }
  std::cout << "check-content: " << library.worldNames().size() << " worlds, all references "
            << "resolved, shipped navigation meshes match, no problems\n";
  return 0;
}

}  // namespace island
