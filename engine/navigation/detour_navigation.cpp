/*
 * Loads prebuilt navigation tiles into a Detour mesh and answers path and nearest-point queries
 * against it. Every setup step that can fail sits in create, which hands out an object only once
 * mesh and query are ready, so the later calls need no readiness checks. findPath and
 * samplePosition first snap points to polygons through one shared filter; findPath then turns a
 * chain of polygons into corner points. The query and scratch arrays belong to the object, so two
 * searches on it must not overlap.
 */
#include "engine/navigation/detour_navigation.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

#include "engine/core/math.hpp"
#include "engine/navigation/nav_mesh_builder.hpp"

namespace engine {

namespace {

constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
constexpr int kSearchNodes = 4096;
constexpr float kMatchAcross = 2.0f;  // metres around a point searched for its polygon

struct FreeMesh {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct FreeQuery {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

struct DetourNavigation::Detour {
  // Declared before the query, which keeps a pointer to it: members are destroyed in reverse
  // order, so the query goes first.
  std::unique_ptr<dtNavMesh, FreeMesh> mesh{dtAllocNavMesh()};
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};
  dtQueryFilter filter;
  // The vertical reach stays zero until create sets it to the agent's height.
  float matchExtents[3] = {kMatchAcross, 0.0f, kMatchAcross};
  // Scratch for queries, kept so that a query allocates nothing.
  std::array<dtPolyRef, kMaxPathPolygons> polygons{};
  std::array<float, 3 * kMaxCorners> corners{};
  int polygonCount = 0;
};

DetourNavigation::DetourNavigation(std::unique_ptr<Detour> detour) : detour_(std::move(detour)) {}
DetourNavigation::~DetourNavigation() = default;

std::unique_ptr<DetourNavigation> DetourNavigation::create(const NavMeshData& mesh,
                                                           const NavMeshSettings& settings,
                                                           std::string& error) {
  auto d = std::make_unique<Detour>();
  if (!d->mesh || !d->query) {
    error = "out of memory";
    return nullptr;
  }
  const int tileCount = mesh.columns * mesh.rows;
  const int polygonBits = navMeshPolygonBits(tileCount);
  // Zero bits from navMeshPolygonBits counts as a refusal, so the shift below is reached only with
  // a usable width; 10 bits would allow 1024 polygons a tile.
  if (tileCount <= 0 || polygonBits == 0) {
    error = "the mesh's tile grid is empty or too large";
    return nullptr;
  }
  dtNavMeshParams params{};
  params.orig[0] = mesh.origin.x;
  params.orig[1] = mesh.origin.y;
  params.orig[2] = mesh.origin.z;
  params.tileWidth = mesh.tileSize;
  params.tileHeight = mesh.tileSize;
  params.maxTiles = tileCount;
  params.maxPolys = 1 << polygonBits;
  if (dtStatusFailed(d->mesh->init(&params))) {
    error = "Detour refused the mesh parameters";
    return nullptr;
  }
  for (const NavMeshTile& tile : mesh.tiles) {
    const int size = static_cast<int>(tile.data.size());
    // Detour frees tile data itself under DT_TILE_FREE_DATA, so the bytes must come from dtAlloc;
    // the caller's mesh keeps its own.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
    if (copy == nullptr) {
      error = "out of memory";
      return nullptr;
    }
    std::copy(tile.data.begin(), tile.data.end(), copy);
    if (dtStatusFailed(d->mesh->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile was not taken over, so the copy is still ours to free.
      dtFree(copy);
      error =
          "Detour refused tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.z) + ")";
      return nullptr;
    }
  }
  if (dtStatusFailed(d->query->init(d->mesh.get(), kSearchNodes))) {
    error = "Detour could not make its query";
    return nullptr;
  }
  d->filter.setIncludeFlags(kNavWalkFlag);
  d->filter.setExcludeFlags(0);
  d->matchExtents[1] = settings.agentHeight;
  for (int i = 0; i < d->mesh->getMaxTiles(); ++i) {
    // The const cast picks Detour's public getTile; the non-const overload is private. Slots
    // without a header hold no tile.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*d->mesh).getTile(i);
    if (tile != nullptr && tile->header != nullptr) d->polygonCount += tile->header->polyCount;
  }
  return std::unique_ptr<DetourNavigation>(new DetourNavigation(std::move(d)));
}

int DetourNavigation::polygonCount() const {
  return detour_->polygonCount;
}

// Returns true only for a complete path. A partial one returns false with its corners and status
// filled in, so callers must read the status to tell it from no path.
bool DetourNavigation::findPath(glm::vec3 from, glm::vec3 to, NavPath& out) {
  out.clear();
  // Once per path object: later plans, however long, fit.
  out.corners.reserve(kMaxCorners);
  Detour& d = *detour_;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  d.query->findNearestPoly(&from.x, d.matchExtents, &d.filter, &startRef, start);
  d.query->findNearestPoly(&to.x, d.matchExtents, &d.filter, &endRef, end);
  if (startRef == 0 || endRef == 0) return false;

  int count = 0;
  const dtStatus found = d.query->findPath(startRef, endRef, start, end, &d.filter,
                                           d.polygons.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(found) || count == 0) return false;
  // Short of the target polygon (another island, or too far to search): walk as close as it gets.
  bool partial = d.polygons[static_cast<std::size_t>(count - 1)] != endRef;
  float goal[3] = {end[0], end[1], end[2]};
  if (partial) {
    // The target lies outside the polygons found, so the goal becomes the nearest point on the
    // last one.
    d.query->closestPointOnPoly(d.polygons[static_cast<std::size_t>(count - 1)], end, goal,
                                nullptr);
  }
  int cornerCount = 0;
  const dtStatus straight =
      d.query->findStraightPath(start, goal, d.polygons.data(), count, d.corners.data(), nullptr,
                                nullptr, &cornerCount, kMaxCorners);
  if (dtStatusFailed(straight) || cornerCount == 0) return false;
  // Running out of corner room still counts as success in Detour: the first corners are kept and
  // the path is marked partial.
  if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;

  for (int i = 0; i < cornerCount; ++i) {
    const float* c = &d.corners[static_cast<std::size_t>(3 * i)];
    out.corners.emplace_back(c[0], c[1], c[2]);
  }
  out.status = partial ? NavPathStatus::partial : NavPathStatus::complete;
  return !partial;
}

bool DetourNavigation::samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) {
  // Written as a negation so that NaN is turned away along with zero and negatives.
  if (!(maxDistance > 0.0f)) return false;
  Detour& d = *detour_;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  d.query->findNearestPoly(&point.x, extents, &d.filter, &ref, nearest);
  if (ref == 0) return false;
  const glm::vec3 found{nearest[0], nearest[1], nearest[2]};
  // The search covers a box, whose corners reach past the radius: with a limit of 1, an offset of
  // (0.9, 0, 0.9) is about 1.27 away and is rejected, leaving hit untouched.
  if (math::distance(found, point) > maxDistance) return false;
  hit = found;
  return true;
}

}  // namespace engine
