#pragma once
// Draws what is not a mesh but lives in the world: particle systems and sprite renderers as
// camera-facing quads, and trails as ribbons behind their entities. Drawn after the meshes, with
// blending and without writing depth.
#include <optional>
#include <unordered_map>
#include <vector>

#include "frontend/canvas/flat_batch.hpp"
#include "frontend/canvas/sprite_library.hpp"
#include "frontend/gl/gl_handles.hpp"
#include "frontend/gl/shader_program.hpp"
#include "frontend/gl/texture.hpp"
#include "frontend/render/camera_view.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/render_toggles.hpp"
#include "frontend/render/scene_renderer.hpp"
#include "frontend/render/trail_history.hpp"

namespace engine {
class RenderState;
class TrailRenderer;
class World;
}  // namespace engine

namespace frontend {

class EffectsRenderer {
 public:
  EffectsRenderer(GlslDialect dialect, SpriteLibrary& sprites);

  void draw(engine::World& world, engine::RenderState& state, const CameraView& view,
            const Lighting& lighting, const RenderToggles& toggles, FrameStats& stats);

 private:
  struct Billboard {
    glm::vec3 centre;
    glm::vec4 color;
    glm::vec4 uvRect;
    glm::vec2 size;
  };
  void drawParticles(engine::RenderState& state, const RenderToggles& toggles, FrameStats& stats);
  void drawSprites(engine::RenderState& state, FrameStats& stats);
  void drawTrails(engine::World& world, engine::RenderState& state, const CameraView& view,
                  FrameStats& stats);
  void drawBillboards(GLuint texture, FrameStats& stats);

  SpriteLibrary* sprites_;
  std::optional<ShaderProgram> billboard_;
  std::optional<ShaderProgram> flat_;
  Texture disc_;
  Texture tile_;
  Texture white_;
  GlVertexArray vao_;
  GlBuffer corners_;
  GlBuffer instances_;
  std::vector<Billboard> billboards_;
  FlatBatch ribbons_;
  std::unordered_map<const engine::TrailRenderer*, TrailHistory> trails_;
  std::vector<const engine::TrailRenderer*> gone_;
};

// Whether an entity or its parent is named like `word` (any case): how the debug switches tell
// rain and dust from other effects.
bool namedLike(const engine::Entity& entity, std::string_view word);

}  // namespace frontend
