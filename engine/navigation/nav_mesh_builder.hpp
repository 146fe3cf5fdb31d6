#pragma once
// Recast's part: voxelises the geometry tile by tile and turns the walkable voxels into Detour
// tiles. Pure function of its input, safe to run on a worker thread.
#include <string>

#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_data.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"

namespace engine {

// The polygon flag of walkable ground: the builder sets it and queries include it.
inline constexpr unsigned short kNavWalkFlag = 1;

// Cells along each side of a tile. Large enough that tile borders cost little, small enough to
// keep each tile far below Detour's per-tile limits.
inline constexpr int kNavTileCells = 128;

// Fills `out`; no tiles when nothing is walkable. False with `error` when Recast or Detour fails.
bool buildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings, NavMeshData& out,
                  std::string& error);

// Detour's budget of polygon id bits per tile, given the tile count; 0 when the grid is too big.
int navMeshPolygonBits(int tileCount);

}  // namespace engine
