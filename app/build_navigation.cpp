/*
 * Turns the authored worlds into navigation mesh files, working from checked content. The content
 * is loaded and its worlds checked first, then each world's input is built, tried out in Detour
 * and written, and at last files that no world needs are cleared away. One failing world does not
 * stop the others, but it makes the exit status 1. Progress goes to standard output, warnings and
 * failures to standard error.
 */
#include "app/build_navigation.hpp"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <set>
#include <string>

#include "app/content_world_source.hpp"
#include "app/shipped_navigation.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/navigation/detour_navigation.hpp"
#include "engine/navigation/nav_mesh_builder.hpp"
#include "engine/navigation/nav_mesh_cache.hpp"
#include "engine/navigation/shipped_nav_mesh.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/register_types.hpp"

namespace island {

namespace fs = std::filesystem;

namespace {

// Builds, checks and writes one world's mesh; false (and said why) when it is not in place.
bool buildWorldMesh(const WorldNavMeshInput& world, const fs::path& folder) {
  const std::string name = shippedNavMeshName(world.world);
  // Returns false so that a failing step can report and leave in one statement.
  auto fail = [&](const std::string& why) {
    std::cerr << "build-navigation: " << name << ": " << why << '\n';
    return false;
  };
  // The time covers building the mesh and loading it into Detour, not encoding or writing it.
  const auto began = std::chrono::steady_clock::now();
  engine::NavMeshData mesh;
  std::string error;
  if (!engine::buildNavMesh(world.input.geometry, world.input.settings, mesh, error)) {
    return fail("the mesh of world '" + world.world + "' could not be built: " + error);
  }
  // A build can succeed and still yield nothing to walk on, so this is a failure of its own, found
  // before a file is touched.
  if (mesh.empty()) {
    return fail("nothing is walkable in world '" + world.world +
                "'; give it NavMeshSources to walk on");
  }
  // Loading the mesh before writing keeps one that Detour refuses out of the content folder; the
  // loaded copy also supplies the polygon count printed below.
  const auto navigation = engine::DetourNavigation::create(mesh, world.input.settings, error);
  if (navigation == nullptr) return fail("Detour refused the mesh: " + error);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

  const std::string bytes = engine::encodeNavMesh(mesh, world.input.key);
  const fs::path file = engine::shippedNavMeshFile(folder, world.world);
  // Equal bytes mean the file is left alone, so a rebuild without changes does not touch the
  // content folder.
  const bool unchanged = engine::readFile(file) == bytes;
  if (!unchanged &&
      !(engine::ensureFolder(folder, error) && engine::writeFileAtomically(file, bytes, error))) {
    return fail("cannot be written: " + error);
  }
  std::cout << fmt::format(
      "build-navigation: {}: {} polygons in {} tiles, {:.1f} KB, built in {:.0f} ms, {}\n", name,
      navigation->polygonCount(), mesh.tiles.size(), static_cast<double>(bytes.size()) / 1024.0,
      milliseconds, unchanged ? "unchanged" : "written");
  return true;
}

}  // namespace

int runNavigationBuild(const fs::path& contentDir) {
  engine::TypeRegistry types;
  RegisterGameTypes(types);
  engine::ContentLibrary library(types);
  if (!library.load(contentDir) || !library.checkWorlds()) {
    for (const auto& problem : library.problems()) std::cerr << problem.text() << '\n';
    std::cerr << "build-navigation: the content has problems; run island --check-content\n";
    return 1;
  }
  std::vector<std::string> warnings;
  const std::vector<WorldNavMeshInput> worlds = authoredNavMeshInputs(library, warnings);
  for (const std::string& warning : warnings) std::cerr << "build-navigation: " << warning << '\n';

  const fs::path folder = shippedNavMeshFolder(contentDir);
  std::set<std::string> needed;
  bool allInPlace = true;
  for (const WorldNavMeshInput& world : worlds) {
    // Noted before the build, so a world whose build fails still counts as needed when strays are
    // looked for. World "Island" is noted as "Island.bin".
    needed.insert(world.world + ".bin");
    // The call stands left of && on purpose: with the operands swapped, the first failure would
    // skip the build of the worlds after it.
    allInPlace = buildWorldMesh(world, folder) && allInPlace;
  }
  for (const fs::path& stray : strayShippedNavMeshes(contentDir, needed)) {
    std::error_code ec;
    fs::remove(stray, ec);
    std::cout << "build-navigation: removed navmesh/" << stray.filename().string()
              << ": no world with a NavMeshSurface is named '" << stray.stem().string() << "'\n";
  }
  std::cout << "build-navigation: " << worlds.size() << " world(s) with a NavMeshSurface in "
            << contentDir.string() << '\n';
  return allInPlace ? 0 : 1;
}

}  // namespace island
