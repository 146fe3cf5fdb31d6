#pragma once
// A world's navigation: builds the mesh from its NavMeshSources with Recast, answers path and
// position queries with Detour, and moves its NavMeshAgents in the animation phase.
//
// The build starts on the NavMeshSurface's first frame, on a worker thread, so the world's start
// does not wait for it. The main thread takes the finished mesh at the next animation phase; a
// query asked before that waits for the build instead. Nothing the game sees is touched off the
// main thread.
//
// A world built from content finds the mesh shipped with it (see shipped_nav_mesh.hpp) and reads
// it on the surface's first frame, before any query, when it was built from the world's geometry
// and settings as they are; otherwise it warns and builds as above.
//
// Built meshes are cached as Detour's serialised tiles, one file per input, keyed by a hash of the
// geometry and the settings (see nav_mesh_cache.hpp): an unchanged world loads its mesh instead of
// building it. The folder is, in order: the one given to setCacheFolder, a NavMeshCacheFolder bound
// in the world's container, "navmesh" in the app's cache folder, or "cache/navmesh" in the user's
// data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"
#include "engine/navigation/nav_path.hpp"

namespace engine {

class World;
class NavMeshAgent;
class NavMeshSource;
class NavMeshSurface;
class NavMeshBuildJob;
struct NavMeshBuildResult;
struct NavMeshData;
class PathFinder;
class DetourNavigation;
class StraightLineNavigation;

// What an app binds to choose where built meshes are kept (e.g. under its --data-dir).
struct NavMeshCacheFolder {
  std::filesystem::path path;
};

// How the mesh in use came to be, for logs, tests and benchmarks.
struct NavMeshBuildReport {
  bool ready = false;  // a mesh answers queries
  bool fromCache = false;
  bool fromContent = false;   // the mesh shipped with the content
  double milliseconds = 0.0;  // spent on the worker reading the cache or building
  std::uint64_t key = 0;      // hash of the input
  std::uint64_t digest = 0;   // hash of the mesh data
  int tiles = 0;
  int polygons = 0;
  std::size_t triangles = 0;  // input triangles
};

class NavigationWorld : public WorldSystem {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;

  // Fills `out` and returns whether the path is complete. The mesh is waited for if it is still
  // being built; without one the status is none.
  bool findPath(glm::vec3 from, glm::vec3 to, NavPath& out);
  // The mesh point nearest `point` within `maxDistance`; false when there is none.
  bool samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit);

  // Paths become straight segments, complete unless marked unreachable; no mesh is built. For
  // tests of game code; call it before the world's first frame.
  StraightLineNavigation& useStraightLines();

  // An empty folder turns the cache off.
  void setCacheFolder(std::filesystem::path folder);

  // Starts the build from the sources registered so far; later calls do nothing.
  void startBuild();
  // Blocks until the mesh (or its failure) is in.
  void waitForMesh();
  const NavMeshBuildReport& report() const { return report_; }
  // Recast runs this world has paid for, failed ones too; reading a mesh is not one.
  int meshesBuilt() const { return meshesBuilt_; }

  void animation(World& world) override;
  void teardown(World& world) override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSource;
  friend class NavMeshSurface;

  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  void addSource(NavMeshSource& source);
  void removeSource(NavMeshSource& source);
  void setSurface(NavMeshSurface& surface);
  void clearSurface(NavMeshSurface& surface);

  PathFinder* finder();
  void startBuild(bool readCache);
  bool useShippedMesh(std::uint64_t key);
  void adopt(NavMeshBuildResult result);
  void noteReady(const NavMeshData& mesh, std::uint64_t key, double milliseconds, const char* how);
  std::filesystem::path cacheFolder() const;

  World* world_;
  NavMeshSurface* surface_ = nullptr;
  std::vector<NavMeshSource*> sources_;  // registration order
  std::vector<NavMeshAgent*> agents_;    // registration order
  NavMeshSettings settings_;             // those of the build in progress or done
  std::unique_ptr<NavMeshBuildJob> job_;
  std::unique_ptr<DetourNavigation> mesh_;
  std::unique_ptr<StraightLineNavigation> straightLines_;
  std::optional<std::filesystem::path> cacheFolder_;  // when set explicitly
  NavMeshBuildReport report_;
  int meshesBuilt_ = 0;
  bool buildStarted_ = false;
  bool warnedNoMesh_ = false;
};

}  // namespace engine
