/*
 * Turns triangles and box solids into Detour tiles, laid out as a grid from the lower corner of
 * the geometry's bounds. Settings and per-triangle data are first converted into one block that
 * the tiles share and only read. Each tile is then voxelised, filtered, carved, eroded, split into
 * regions, outlined and cut into polygons, and the result is packed into Detour's byte format. A
 * tile with nothing walkable succeeds and is left out, while the first failing tile ends the whole
 * build with an error text.
 */
#include "engine/navigation/nav_mesh_builder.hpp"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <memory>

namespace engine {

namespace {

// Also the most vertices Detour allows in a polygon, so a larger value would make it refuse the
// tile.
constexpr int kVertsPerPolygon = 6;
// Detour ids are 32 bits; at least 10 of them must stay for the salt.
constexpr int kIdBits = 22;

// Keeps the latest error Recast logs, so that a failed step can report the reason along with its
// name.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& lastError() const { return lastError_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
  }

 private:
  std::string lastError_;
};

// Recast objects come from its own allocator and have to go back through the matching free
// function, not delete.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

struct Bounds2 {
  float minX, minZ, maxX, maxZ;
  // Bounds that merely touch count as overlapping, so a triangle lying exactly on a tile's edge
  // goes to both sides.
  bool overlaps(const Bounds2& o) const {
    return minX <= o.maxX && o.minX <= maxX && minZ <= o.maxZ && o.minZ <= maxZ;
  }
};

// Everything about the input that every tile shares.
struct Prepared {
  // Not owned: the geometry has to outlive this block.
  const NavGeometry* geometry = nullptr;
  std::vector<unsigned char> areas;  // Recast area per triangle, slope already judged
  std::vector<Bounds2> triangleBounds;
  std::vector<Bounds2> solidBounds;
  std::vector<std::vector<float>> solidOutlines;  // x, y, z per outline point, as Recast takes
  rcConfig config{};
  float floorY = 0.0f;       // bottom of every tile's voxel columns
  float solidMargin = 0.0f;  // metres below a solid that belong to it: the floor it stands on
};

Prepared prepare(const NavGeometry& geometry, const NavMeshSettings& s) {
  Prepared p;
  p.geometry = &geometry;
  rcConfig& c = p.config;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so rounding never lets an agent through
  // where it would not fit. With 0.2 m high voxels a 0.5 m step becomes 2 voxels (0.4 m); with 0.3
  // m cells a 0.5 m radius becomes 2 cells (0.6 m). Three voxels is the lowest height Recast
  // accepts.
  c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / c.ch)));
  c.walkableClimb = static_cast<int>(std::floor(s.stepHeight / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;      // cells; smaller islands are noise, not places
  c.mergeRegionArea = 20 * 20;  // cells
  c.maxVertsPerPoly = kVertsPerPolygon;
  c.tileSize = kNavTileCells;
  // Tiles see a little past their edges so that the agent radius is carved across seams.
  c.borderSize = c.walkableRadius + 3;
  // The border lies on both sides: a radius of 2 cells gives a border of 5, so the grid is 10
  // cells wider than the tile.
  c.width = c.height = c.tileSize + 2 * c.borderSize;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = c.ch;
  p.solidMargin = s.stepHeight;
  // Recast rounds a floor up to the next voxel boundary. Boundaries on a grid fixed in the world,
  // lifted a hair, keep floors authored at whole multiples of the cell height (y = 0 above all)
  // exactly where they are instead of a rounding error's voxel above.
  p.floorY = (std::floor(geometry.boundsMin().y / c.ch) - 1.0f) * c.ch + 0.01f * c.ch;

  const float walkableNormalY = std::cos(glm::radians(s.maxSlope));
  const auto& v = geometry.vertices();
  const auto& idx = geometry.indices();
  p.areas.resize(geometry.triangleCount());
  p.triangleBounds.resize(geometry.triangleCount());
  for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
    const glm::vec3 p0 = v[idx[3 * t]], p1 = v[idx[3 * t + 1]], p2 = v[idx[3 * t + 2]];
    const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float length = glm::length(n);
    // The upward part of the unit normal is the cosine of the slope, so a 45 degree limit asks for
    // more than about 0.707. Triangles without area have no normal and count as not walkable,
    // which also avoids dividing by zero.
    const bool flat = length > 0.0f && n.y / length > walkableNormalY;
    // Triangles that fail are still rasterised with the null area, so they keep blocking headroom
    // and covering what is below them.
    p.areas[t] = geometry.areas()[t] == NavArea::walkable && flat ? RC_WALKABLE_AREA : RC_NULL_AREA;
    p.triangleBounds[t] = {std::min({p0.x, p1.x, p2.x}), std::min({p0.z, p1.z, p2.z}),
                           std::max({p0.x, p1.x, p2.x}), std::max({p0.z, p1.z, p2.z})};
  }
  for (const NavSolid& solid : geometry.solids()) {
    // Starts inside out, so the first point sets all four sides and an empty outline overlaps
    // nothing.
    constexpr float kFar = std::numeric_limits<float>::max();
    Bounds2 bounds{kFar, kFar, -kFar, -kFar};
    std::vector<float> xyz;
    for (glm::vec2 q : solid.outline) {
      bounds = {std::min(bounds.minX, q.x), std::min(bounds.minZ, q.y), std::max(bounds.maxX, q.x),
                std::max(bounds.maxZ, q.y)};
      // The height is a filler: marking reads only x and z from the outline and takes its height
      // range separately.
      xyz.insert(xyz.end(), {q.x, 0.0f, q.y});
    }
    p.solidBounds.push_back(bounds);
    p.solidOutlines.push_back(std::move(xyz));
  }
  return p;
}

// One tile through the whole Recast pipeline. False on failure; `tile.data` stays empty when the
// tile has nothing walkable.
bool buildTile(const Prepared& p, const NavMeshData& mesh, NavMeshTile& tile, BuildContext& ctx,
               std::string& error) {
  rcConfig c = p.config;
  const NavGeometry& g = *p.geometry;
  const float tileSize = mesh.tileSize;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  // Tile 1 of 20 m tiles with a 1.5 m border covers 18.5 m to 41.5 m from the origin.
  c.bmin[0] = mesh.origin.x + static_cast<float>(tile.x) * tileSize - border;
  c.bmin[1] = p.floorY;
  c.bmin[2] = mesh.origin.z + static_cast<float>(tile.z) * tileSize - border;
  c.bmax[0] = mesh.origin.x + static_cast<float>(tile.x + 1) * tileSize + border;
  c.bmax[1] = g.boundsMax().y + c.ch;
  c.bmax[2] = mesh.origin.z + static_cast<float>(tile.z + 1) * tileSize + border;
  const Bounds2 area{c.bmin[0], c.bmin[2], c.bmax[0], c.bmax[2]};

  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  for (std::size_t t = 0; t < p.triangleBounds.size(); ++t) {
    if (!p.triangleBounds[t].overlaps(area)) continue;
    triangles.insert(triangles.end(), g.indices().begin() + static_cast<std::ptrdiff_t>(3 * t),
                     g.indices().begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    areas.push_back(p.areas[t]);
  }
  if (areas.empty()) return true;

  auto fail = [&](const char* step) {
    error = fmt::format("tile ({}, {}): {} failed{}{}", tile.x, tile.z, step,
                        ctx.lastError().empty() ? "" : ": ", ctx.lastError());
    return false;
  };

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
    return fail("heightfield");
  }
  // The selected triangles still index the geometry's full vertex array, so the whole array is
  // passed instead of a renumbered copy.
  const float* vertices = &g.vertices()[0].x;
  if (!rcRasterizeTriangles(&ctx, vertices, static_cast<int>(g.vertices().size()), triangles.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid,
                            c.walkableClimb)) {
    return fail("rasterising");
  }
  // This filter can make spans walkable again where the step up is small enough, so it runs before
  // the ledge and headroom filters; after them it could undo what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *open)) {
    return fail("compacting");
  }
  // The compact field holds all that later stages need, so the voxels are freed early to lower
  // peak memory.
  solid.reset();

  // Carved before erosion, so agents keep their radius from obstacles too.
  for (std::size_t i = 0; i < g.solids().size(); ++i) {
    const NavSolid& s = g.solids()[i];
    if (s.outline.size() < 3 || !p.solidBounds[i].overlaps(area)) continue;
    // A walkable box keeps the cells of its top face; its top is the floor there. An obstacle's
    // top takes a voxel more, for the floor rounded up onto it.
    const float top = s.area == NavArea::walkable ? s.maxY - 1.5f * c.ch : s.maxY + c.ch;
    // A walkable box thinner than 1.5 voxels less the step height would give a range that ends
    // below its start, so there is nothing to mark.
    if (top < s.minY - p.solidMargin) continue;
    // With 0.2 m voxels and a 0.4 m step, a walkable box from 0 to 1 m is blanked from -0.4 to 0.7
    // m, which leaves the floor at 1 m. An obstacle of the same size is blanked from -0.4 to 1.2
    // m, top included.
    rcMarkConvexPolyArea(&ctx, p.solidOutlines[i].data(), static_cast<int>(s.outline.size()),
                         s.minY - p.solidMargin, top, RC_NULL_AREA, *open);
  }
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *open)) return fail("eroding");
  // Regions are grown from this distance field, so it must be built after the last change to the
  // walkable area and before the regions.
  if (!rcBuildDistanceField(&ctx, *open)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *open, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
    return fail("regions");
  }

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *open, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
    return fail("contours");
  }
  if (contours->nconts == 0) return true;

  RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polygons)) {
    return fail("polygons");
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polygons, *open, c.detailSampleDist,
                                        c.detailSampleMaxError, *detail)) {
    return fail("detail mesh");
  }
  // Detour refuses to pack a tile without polygons, so this has to be caught here or an empty tile
  // would count as a failure.
  if (polygons->npolys == 0) return true;
  // A 10 x 10 grid needs 7 bits for its tiles, which leaves 15 for polygons: 32768 per tile.
  const int polygonBudget = 1 << navMeshPolygonBits(mesh.columns * mesh.rows);
  if (polygons->npolys > polygonBudget) {
    error = fmt::format("tile ({}, {}) has {} polygons, more than the {} a tile may hold", tile.x,
                        tile.z, polygons->npolys, polygonBudget);
    return false;
  }
  for (int i = 0; i < polygons->npolys; ++i) {
    // Detour's standard query filter skips polygons whose flags are all zero, so without this flag
    // no path could cross them.
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Converted back from whole voxels, so the tile records the sizes it was really built with, not
  // the ones asked for.
  params.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
  params.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
  params.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
  params.tileX = tile.x;
  // Detour calls the second grid axis y; here it runs along world z.
  params.tileY = tile.z;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds, so neighbouring tiles meet edge to edge;
  // the bounds in the config still include it.
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour tile");
  // Detour allocated the block, so it is copied into the tile and released with Detour's own free.
  tile.data.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

// Splits the id bits between tiles and polygons, rounding the tile count up to a power of two. Up
// to 64 tiles leave the full 16 polygon bits, 4096 tiles leave 10, and one tile more returns 0,
// meaning too many.
int navMeshPolygonBits(int tileCount) {
  const int tileBits =
      static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(tileCount, 1)))));
  if (tileBits > kIdBits - 10) return 0;
  return std::min(kIdBits - tileBits, 16);
}

bool buildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings, NavMeshData& out,
                  std::string& error) {
  // Empty geometry is a success with an empty mesh. After a failure the output may still hold the
  // tiles finished so far, so callers must go by the return value.
  out = NavMeshData{};
  if (geometry.empty()) return true;
  const Prepared prepared = prepare(geometry, settings);
  out.origin = geometry.boundsMin();
  out.tileSize = static_cast<float>(kNavTileCells) * settings.cellSize;
  const glm::vec3 extent = geometry.boundsMax() - geometry.boundsMin();
  // An extent of 50 m with 20 m tiles gives 3 columns; the minimum of 1 covers geometry with no
  // width along an axis.
  out.columns = std::max(1, static_cast<int>(std::ceil(extent.x / out.tileSize)));
  out.rows = std::max(1, static_cast<int>(std::ceil(extent.z / out.tileSize)));
  if (navMeshPolygonBits(out.columns * out.rows) == 0) {
    error = fmt::format("{} x {} tiles are too many; use larger cells", out.columns, out.rows);
    return false;
  }
  BuildContext context;
  for (int z = 0; z < out.rows; ++z) {
    for (int x = 0; x < out.columns; ++x) {
      NavMeshTile tile;
      tile.x = x;
      tile.z = z;
      if (!buildTile(prepared, out, tile, context, error)) return false;
      // Tiles without data are dropped, so the list can be shorter than columns times rows and a
      // tile is identified by its x and z, not its index.
      if (!tile.data.empty()) out.tiles.push_back(std::move(tile));
    }
  }
  return true;
}

}  // namespace engine
