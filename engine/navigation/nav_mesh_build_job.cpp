/*
 * Produces the mesh for a geometry and its settings, keyed by their common hash: a cached mesh
 * under that key is returned at once, otherwise one is built and then stored. The job class runs
 * the same function on its own thread and holds the future through which the result comes back.
 */
#include "engine/navigation/nav_mesh_build_job.hpp"

#include <chrono>

#include "engine/navigation/nav_mesh_builder.hpp"
#include "engine/navigation/nav_mesh_cache.hpp"

namespace engine {

NavMeshBuildResult buildOrLoadNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                      const std::filesystem::path& cacheFolder) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  NavMeshBuildResult result;
  result.key = geometry.hash(settings);
  auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  };
  if (!cacheFolder.empty()) {
    if (auto cached = loadCachedNavMesh(cacheFolder, result.key)) {
      result.mesh = std::move(*cached);
      result.fromCache = true;
      result.milliseconds = elapsed();
      return result;
    }
  }
  if (!buildNavMesh(geometry, settings, result.mesh, result.error)) {
    // A failed build can leave finished tiles behind; clearing them keeps a partial mesh from the
    // caller.
    result.mesh = NavMeshData{};
    result.milliseconds = elapsed();
    return result;
  }
  // Taken before the store, so writing the cache is not counted.
  result.milliseconds = elapsed();
  if (!cacheFolder.empty()) {
    storeCachedNavMesh(cacheFolder, result.key, result.mesh, result.cacheError);
  }
  return result;
}

NavMeshBuildJob::NavMeshBuildJob(NavGeometry geometry, NavMeshSettings settings,
                                 std::filesystem::path cacheFolder)
    : result_(std::async(std::launch::async, [geometry = std::move(geometry), settings,
                                              folder = std::move(cacheFolder)] {
        return buildOrLoadNavMesh(geometry, settings, folder);
      })) {}

NavMeshBuildJob::~NavMeshBuildJob() {
  // After take() the future is no longer valid and must not be waited on.
  if (result_.valid()) result_.wait();
}

bool NavMeshBuildJob::finished() const {
  return !result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

NavMeshBuildResult NavMeshBuildJob::take() {
  return result_.get();
}

}  // namespace engine
