#pragma once
// The renderer's GLSL, without #version lines (see ShaderProgram). Attribute locations are fixed
// here and in the code that fills the buffers.
#include <string_view>

namespace frontend::shaders {

// Mesh renderers, one instance per renderer: position 0, normal 1, model matrix 2-5, colour 6.
extern const std::string_view kMeshVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kWaterFragment;

// Camera-facing quads (particles, world sprites): corner 0, centre 1, colour 2, uv rectangle 3,
// size 4; all but the corner per instance.
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;

// Flat coloured and textured triangles (canvases, trails): position 0, uv 1, colour 2, mode 3
// (0 picture, 1 distance-field text, 2 plain colour).
extern const std::string_view kFlatVertex;
extern const std::string_view kFlatFragment;

}  // namespace frontend::shaders
