/*
 * Checks the navigation meshes shipped with the content against the worlds they were built for.
 * Each world is built from its file to get its mesh input, whose key the shipped file must match;
 * a matching mesh is then tried in Detour. The names of the worlds that have an input are gathered
 * on the way, and .bin files outside that set are reported last as strays.
 */
#include "app/shipped_navigation.hpp"

#include <fmt/format.h>

#include "app/content_world_source.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/detour_navigation.hpp"
#include "engine/navigation/shipped_nav_mesh.hpp"

namespace island {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWhatToDo = "run island --build-navigation";

std::string whatIsWrong(engine::ShippedNavMeshState state, const std::string& world) {
  switch (state) {
    case engine::ShippedNavMeshState::missing:
      return fmt::format("is missing, and world '{}' has a NavMeshSurface", world);
    case engine::ShippedNavMeshState::otherInput:
      return fmt::format("was built from other geometry or settings than world '{}' has", world);
    default:
      // The remaining states need no world name, so the engine's own description serves.
      return std::string(engine::describe(state));
  }
}

}  // namespace

std::vector<WorldNavMeshInput> authoredNavMeshInputs(engine::ContentLibrary& library,
                                                     std::vector<std::string>& warnings) {
  std::vector<WorldNavMeshInput> inputs;
  const engine::Time idle;
  for (const std::string& name : library.worldNames()) {
    // Built and never started: no game code runs, so the sources stand as the file puts them.
    engine::World world(idle, name);
    library.buildWorld(name, world);
    std::vector<std::string> problems;
    // Problems are passed on below whether or not the world gave an input.
    if (auto input = engine::authoredNavMeshInput(world, problems)) {
      inputs.push_back({name, std::move(*input)});
    }
    for (const std::string& problem : problems) {
      warnings.push_back(fmt::format("world '{}': {}", name, problem));
    }
  }
  return inputs;
}

std::string shippedNavMeshName(const std::string& world) {
  return "navmesh/" + world + ".bin";
}

std::vector<engine::ContentProblem> checkShippedNavMeshes(engine::ContentLibrary& library,
                                                          const fs::path& contentDir) {
  std::vector<engine::ContentProblem> problems;
  std::vector<std::string> unusedWarnings;  // the world warns of its own settings when it starts
  const fs::path folder = shippedNavMeshFolder(contentDir);
  std::set<std::string> shipped;
  for (const WorldNavMeshInput& world : authoredNavMeshInputs(library, unusedWarnings)) {
    // Noted before the file is read, so that a file that is damaged or out of date is reported
    // once, not a second time as a stray.
    shipped.insert(world.world + ".bin");
    const std::string name = shippedNavMeshName(world.world);
    const engine::ShippedNavMesh mesh = engine::readShippedNavMesh(
        engine::shippedNavMeshFile(folder, world.world), world.input.key);
    if (mesh.state != engine::ShippedNavMeshState::matches) {
      problems.push_back(
          {name, "", fmt::format("{}; {}", whatIsWrong(mesh.state, world.world), kWhatToDo)});
      // Only a mesh that matches its input is worth trying in Detour, so a world gets at most one
      // problem here.
      continue;
    }
    std::string error;
    // The navigation object is dropped at once; creating it is just the test, and the reason for a
    // refusal comes back in the error text.
    if (engine::DetourNavigation::create(mesh.mesh, world.input.settings, error) == nullptr) {
      problems.push_back(
          {name, "", fmt::format("was refused by Detour ({}); {}", error, kWhatToDo)});
    }
  }
  for (const fs::path& file : strayShippedNavMeshes(contentDir, shipped)) {
    problems.push_back(
        {"navmesh/" + file.filename().string(), "",
         fmt::format("belongs to no world with a NavMeshSurface; {}, which removes it",
                     kWhatToDo)});
  }
  return problems;
}

std::set<fs::path> strayShippedNavMeshes(const fs::path& contentDir,
                                         const std::set<std::string>& needed) {
  std::set<fs::path> stray;
  std::error_code ec;
  // With the error code, a folder that is missing or cannot be opened gives an empty walk instead
  // of an exception, so there are no strays.
  for (const auto& entry : fs::directory_iterator(shippedNavMeshFolder(contentDir), ec)) {
    if (entry.path().extension() != ".bin") continue;
    // Compares bare file names: with "Forest.bin" needed, "Old.bin" is a stray. The result is an
    // ordered set, so the problems made from it do not depend on the order of the directory.
    if (needed.count(entry.path().filename().string()) == 0) stray.insert(entry.path());
  }
  return stray;
}

}  // namespace island
