#pragma once
// Builds the procedural shapes mesh renderers name, at their full size: a box of size (2, 1, 1)
// spans x from -1 to 1. Round shapes are low-poly on purpose; every face gets its own flat normal.
#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "frontend/mesh/mesh_data.hpp"

namespace frontend {

// Segments around the round shapes; rings from pole to pole on spheres.
inline constexpr int kRoundSegments = 12;
inline constexpr int kSphereRings = 8;
inline constexpr int kCapsuleCapRings = 3;

MeshData buildMesh(engine::MeshShape shape, glm::vec3 size);

}  // namespace frontend
