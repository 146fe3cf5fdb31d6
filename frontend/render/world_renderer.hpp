#pragma once
// Draws one frame of a world: first every camera that renders into a texture, then the main
// camera to the screen (meshes, effects, world-space canvases), then the screen canvases.
#include <filesystem>

#include <glm/vec2.hpp>

#include "frontend/canvas/canvas_renderer.hpp"
#include "frontend/canvas/painter.hpp"
#include "frontend/canvas/sprite_library.hpp"
#include "frontend/render/effects_renderer.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/render_textures.hpp"
#include "frontend/render/render_toggles.hpp"
#include "frontend/render/scene_renderer.hpp"

namespace engine {
class ContentLibrary;
class World;
}  // namespace engine

namespace frontend {

class WorldRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the shaders do not build.
  WorldRenderer(GlslDialect dialect, const engine::ContentLibrary& content,
                const std::filesystem::path& contentDir, const FontSet& fonts);

  // Draws into the default framebuffer of `screen` pixels.
  void render(engine::World& world, glm::ivec2 screen, const RenderToggles& toggles,
              FrameStats& stats);

  // For overlays drawn after the world, in screen pixels.
  Painter& painter() { return painter_; }
  const MeshLibrary& meshes() const { return scene_.meshes(); }

 private:
  void renderView(engine::World& world, engine::RenderState& state, const CameraView& view,
                  const RenderToggles& toggles, FrameStats& stats);

  SpriteLibrary sprites_;
  Painter painter_;
  SceneRenderer scene_;
  EffectsRenderer effects_;
  RenderTextures targets_;
  CanvasRenderer canvases_;
};

}  // namespace frontend
