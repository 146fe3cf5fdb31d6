#pragma once
// Draws a world's mesh renderers as seen by one camera: opaque batches first, then water, then
// see-through materials, under one directional light, the ambient light and linear fog.
#include <optional>

#include "frontend/gl/gl_handles.hpp"
#include "frontend/gl/shader_program.hpp"
#include "frontend/mesh/mesh_library.hpp"
#include "frontend/render/camera_view.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/instance_batcher.hpp"
#include "frontend/render/render_toggles.hpp"

namespace engine {
class RenderState;
}

namespace frontend {

// The light and fog every lit shader of a frame shares.
struct Lighting {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 color{0.0f};
  glm::vec3 ambient{0.2f};
  glm::vec4 fogColor{0.5f};
  glm::vec2 fogRange{0.0f, 300.0f};
  bool fog = false;
};

Lighting lightingOf(const engine::RenderState& state, const RenderToggles& toggles);

// Sets the uniforms of the fog block (and the light, where the program has them).
void applyLighting(const ShaderProgram& program, const Lighting& lighting, const CameraView& view);

class SceneRenderer {
 public:
  // Throws std::runtime_error when the shaders do not build: nothing could be drawn.
  explicit SceneRenderer(GlslDialect dialect);

  void draw(engine::RenderState& state, const CameraView& view, const Lighting& lighting,
            const RenderToggles& toggles, float time, FrameStats& stats);

  const MeshLibrary& meshes() const { return meshes_; }

 private:
  void gather(engine::RenderState& state, const CameraView& view, const RenderToggles& toggles,
              FrameStats& stats);
  void drawBatch(const DrawBatch& batch, FrameStats& stats);

  GlBuffer instanceBuffer_;
  MeshLibrary meshes_;
  std::optional<ShaderProgram> lit_;
  std::optional<ShaderProgram> water_;
  InstanceBatcher batcher_;
};

}  // namespace frontend
