#pragma once
// One mesh build on a worker thread: the cache is read first, Recast runs only on a miss, and a
// fresh mesh is written back. The job owns copies of its input and touches nothing else, so the
// world keeps running meanwhile; the main thread takes the result at a frame boundary.
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>

#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_data.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"

namespace engine {

struct NavMeshBuildResult {
  NavMeshData mesh;
  std::uint64_t key = 0;
  bool fromCache = false;
  double milliseconds = 0.0;  // reading the cache or building, whichever happened
  std::string error;          // the build failed: no mesh
  std::string cacheError;     // the mesh is fine but could not be written to the cache
};

// The whole job, on the calling thread.
NavMeshBuildResult buildOrLoadNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                      const std::filesystem::path& cacheFolder);

class NavMeshBuildJob {
 public:
  // An empty cache folder means no cache.
  NavMeshBuildJob(NavGeometry geometry, NavMeshSettings settings,
                  std::filesystem::path cacheFolder);
  // Waits for the worker: a world never leaves a build running behind it.
  ~NavMeshBuildJob();
  NavMeshBuildJob(const NavMeshBuildJob&) = delete;
  NavMeshBuildJob& operator=(const NavMeshBuildJob&) = delete;

  bool finished() const;
  // Waits when the worker is not done yet. Once only.
  NavMeshBuildResult take();

 private:
  std::future<NavMeshBuildResult> result_;
};

}  // namespace engine
