/*
 * Ties a world's surface, sources and agents to the mesh that answers their queries. startBuild
 * gathers the input, then either takes the shipped mesh at once or hands the geometry to job_.
 * adopt turns the job's result into mesh_, called by animation once the job has finished or by
 * waitForMesh when a query needs it sooner. Queries reach the mesh through finder. Each registered
 * component points back here through navigation_, which is set on joining and nulled on leaving or
 * at teardown, so it must stay in step with the lists.
 */
#include "engine/navigation/navigation_world.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/detour_navigation.hpp"
#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_build_job.hpp"
#include "engine/navigation/nav_mesh_cache.hpp"
#include "engine/navigation/nav_mesh_input.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/shipped_nav_mesh.hpp"
#include "engine/navigation/straight_line_navigation.hpp"
#include "engine/storage/data_folder.hpp"

namespace engine {

namespace {

// How a world is named in warnings about its navigation.
std::string placeOf(const World& world) {
  return fmt::format("World '{}'", world.name());
}

}  // namespace

NavigationWorld::NavigationWorld(World& world) : world_(&world) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::findPath(glm::vec3 from, glm::vec3 to, NavPath& out) {
  PathFinder* answer = finder();
  if (answer == nullptr) {
    out.clear();
    return false;
  }
  return answer->findPath(from, to, out);
}

bool NavigationWorld::samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) {
  PathFinder* answer = finder();
  // With no finder, `hit` is left as it was.
  return answer != nullptr && answer->samplePosition(point, maxDistance, hit);
}

StraightLineNavigation& NavigationWorld::useStraightLines() {
  if (!straightLines_) straightLines_ = std::make_unique<StraightLineNavigation>();
  return *straightLines_;
}

void NavigationWorld::setCacheFolder(std::filesystem::path folder) {
  cacheFolder_ = std::move(folder);
}

std::filesystem::path NavigationWorld::cacheFolder() const {
  // Tests whether a folder was set, not whether it is empty: an empty one set explicitly is
  // returned here and overrides the choices below.
  if (cacheFolder_) return *cacheFolder_;
  if (const auto* bound = world_->container().resolve<NavMeshCacheFolder>()) return bound->path;
  if (world_->hasRuntime() && !world_->runtime().services().cacheFolder.empty()) {
    return world_->runtime().services().cacheFolder / "navmesh";
  }
  return resolveDataFolder() / "cache" / "navmesh";
}

PathFinder* NavigationWorld::finder() {
  // Straight lines win even when a mesh exists, and return before anything could start or wait for
  // a build.
  if (straightLines_) return straightLines_.get();
  // Cheap after a failed build: the build counts as started and no job is left, so the wait
  // returns at once.
  if (!mesh_) waitForMesh();
  if (!mesh_ && !warnedNoMesh_) {
    warnedNoMesh_ = true;
    log::warn("World '{}' has no navigation mesh; every path is none", world_->name());
  }
  return mesh_.get();
}

void NavigationWorld::startBuild() {
  if (buildStarted_ || straightLines_) return;
  startBuild(true);
}

void NavigationWorld::startBuild(bool readCache) {
  // Set before the surface check, so a world without a surface reports it once instead of on every
  // query.
  buildStarted_ = true;
  if (surface_ == nullptr) {
    reportBadData(placeOf(*world_), "has no NavMeshSurface; no navigation mesh is built");
    return;
  }
  std::vector<std::string> problems;
  NavMeshInput input = collectNavMeshInput(
      *surface_, std::vector<const NavMeshSource*>(sources_.begin(), sources_.end()), problems);
  for (const std::string& problem : problems) reportBadData(surface_->describe(), problem);
  // Settings and report must be in place before the shipped mesh is tried: useShippedMesh creates
  // the Detour mesh with settings_ and fills in the rest of report_.
  settings_ = input.settings;
  report_ = NavMeshBuildReport{};
  report_.triangles = input.geometry.triangleCount();
  if (readCache && useShippedMesh(input.key)) return;
  // The geometry is moved away here, so the triangle count and the key had to be read first.
  job_ = std::make_unique<NavMeshBuildJob>(std::move(input.geometry), settings_,
                                           readCache ? cacheFolder() : std::filesystem::path{});
}

// Read on the main thread: a shipped mesh costs a fraction of a millisecond, and it is there
// for the world's first queries.
bool NavigationWorld::useShippedMesh(std::uint64_t key) {
  const auto* folder = world_->container().resolve<ShippedNavMeshFolder>();
  if (folder == nullptr) return false;
  const auto began = std::chrono::steady_clock::now();
  const std::filesystem::path file = shippedNavMeshFile(folder->path, world_->name());
  const ShippedNavMesh shipped = readShippedNavMesh(file, key);
  std::string problem(describe(shipped.state));
  if (shipped.state == ShippedNavMeshState::matches) {
    // Still counts as handled: building the same input in the background would be pointless. mesh_
    // stays null, so queries answer none.
    if (shipped.mesh.empty()) {
      reportBadData(placeOf(*world_), "nothing is walkable; the navigation mesh is empty");
      return true;
    }
    std::string error;
    mesh_ = DetourNavigation::create(shipped.mesh, settings_, error);
    if (mesh_) {
      report_.fromContent = true;
      noteReady(shipped.mesh, key,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count(),
                "shipped with the content, read");
      return true;
    }
    // Falls through to the shared report; the false result makes startBuild start the job.
    problem = fmt::format("was refused by Detour ({})", error);
  }
  reportBadData(file.string(),
                "{}; the navigation mesh of world '{}' is built in the background instead; run "
                "island --build-navigation",
                problem, world_->name());
  return false;
}

void NavigationWorld::waitForMesh() {
  if (!buildStarted_) startBuild();
  if (job_) adopt(job_->take());
}

void NavigationWorld::adopt(NavMeshBuildResult result) {
  // The result is already held by value, so the job can go. It must go before the retry below,
  // which puts a new one in its place.
  job_.reset();
  // Counted ahead of the error check so that failed runs are included.
  if (!result.fromCache) ++meshesBuilt_;
  if (!result.error.empty()) {
    log::error("World '{}': the navigation mesh could not be built: {}", world_->name(),
               result.error);
    return;
  }
  if (!result.cacheError.empty()) {
    log::warn("The navigation mesh could not be cached: {}", result.cacheError);
  }
  if (result.mesh.empty()) {
    reportBadData(placeOf(*world_), "nothing is walkable; the navigation mesh is empty");
    return;
  }
  std::string error;
  mesh_ = DetourNavigation::create(result.mesh, settings_, error);
  if (!mesh_) {
    if (result.fromCache) {
      reportBadData(navMeshCacheFile(cacheFolder(), result.key).string(),
                    "Detour refused this cached navigation mesh ({}); building it again", error);
      // Passing false skips both the shipped mesh and the cache, so the refused file is not read
      // again. The new result does not come from the cache, and a second refusal ends in the error
      // below instead of another retry. The wait blocks the main thread even when animation led
      // here.
      startBuild(false);
      waitForMesh();
    } else {
      log::error("World '{}': Detour refused the navigation mesh: {}", world_->name(), error);
    }
    return;
  }
  report_.fromCache = result.fromCache;
  noteReady(result.mesh, result.key, result.milliseconds,
            result.fromCache ? "read from the cache" : "built");
}

// Call only after mesh_ is set, since the polygon count is read from it. fromCache and fromContent
// are left to the callers.
void NavigationWorld::noteReady(const NavMeshData& mesh, std::uint64_t key, double milliseconds,
                                const char* how) {
  report_.ready = true;
  report_.milliseconds = milliseconds;
  report_.key = key;
  report_.digest = mesh.digest();
  report_.tiles = static_cast<int>(mesh.tiles.size());
  report_.polygons = mesh_->polygonCount();
  log::info("World '{}': navigation mesh of {} polygons in {} tiles, {} in {:.2f} ms",
            world_->name(), report_.polygons, report_.tiles, how, milliseconds);
}

void NavigationWorld::animation(World& world) {
  // Comes before the time check, so a finished mesh is taken in even while the game is paused.
  if (job_ && job_->finished()) adopt(job_->take());
  const float dt = world.time().deltaTime();
  if (dt <= 0.0f) return;  // time scale 0: agents hold where they are
  // Index and size are read afresh on each pass, so an agent added during a step cannot invalidate
  // the loop as it would an iterator.
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->step(*this, dt);
}

void NavigationWorld::teardown(World& world) {
  job_.reset();
  // Components still to get their disable hooks must not come back to this system. A live agent
  // kept across the load arrives without an enable hook: it joins the next world's navigation at
  // once and plans its destination again on that world's mesh.
  if (!agents_.empty()) {
    // The lambda captures nothing, so it does not depend on this system still existing when the
    // next world runs it.
    world.rejoinNextWorld([](World& next) {
      for (NavMeshAgent* agent : next.findAll<NavMeshAgent>()) {
        // Already registered, for example by its own enable hook; adding it again would step it
        // twice a frame.
        if (agent->navigation_ != nullptr) continue;
        next.system<NavigationWorld>().addAgent(*agent);
        agent->replanAtNextStep();
      }
    });
  }
  // The back pointers are nulled while the lists still hold the components; a source or surface
  // disabled later sees null and does nothing.
  for (NavMeshAgent* agent : agents_) agent->navigation_ = nullptr;
  for (NavMeshSource* source : sources_) source->navigation_ = nullptr;
  if (surface_ != nullptr) surface_->navigation_ = nullptr;
  agents_.clear();
  sources_.clear();
  surface_ = nullptr;
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
  agent.navigation_ = this;
  agents_.push_back(&agent);
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
  std::erase(agents_, &agent);
  agent.navigation_ = nullptr;
}

void NavigationWorld::addSource(NavMeshSource& source) {
  source.navigation_ = this;
  sources_.push_back(&source);
}

void NavigationWorld::removeSource(NavMeshSource& source) {
  std::erase(sources_, &source);
  source.navigation_ = nullptr;
}

void NavigationWorld::setSurface(NavMeshSurface& surface) {
  // The ignored surface gets no back pointer, so its onStart and onDisable do nothing here.
  // Setting the current surface again is allowed.
  if (surface_ != nullptr && surface_ != &surface) {
    reportBadData(surface.describe(),
                  "the world already has a NavMeshSurface ({}); this one is ignored",
                  surface_->describe());
    return;
  }
  surface_ = &surface;
  surface.navigation_ = this;
}

void NavigationWorld::clearSurface(NavMeshSurface& surface) {
  // Another surface's registration is left alone. A mesh already built, or a job under way, is
  // kept and goes on serving queries.
  if (surface_ == &surface) surface_ = nullptr;
  surface.navigation_ = nullptr;
}

}  // namespace engine
