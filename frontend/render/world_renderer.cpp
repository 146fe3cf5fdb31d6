/*
 * Renders a frame in two stages: cameras with a target texture draw into their off-screen targets,
 * then one screen view and the canvases go to the default framebuffer. Both stages use renderView,
 * which clears the bound framebuffer and draws meshes before effects. The texture cameras go first
 * so that canvases can show this frame's images.
 */
#include "frontend/render/world_renderer.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_state.hpp"
#include "engine/render/render_texture.hpp"

namespace frontend {

namespace {

void clearTo(glm::vec4 color) {
  glClearColor(color.r, color.g, color.b, 1.0f);
  // glClear obeys the depth mask, so the old depth would survive if writes were still off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

// The later members are handed sprites_, painter_ and targets_, so those must be declared before
// them in the class.
WorldRenderer::WorldRenderer(GlslDialect dialect, const engine::ContentLibrary& content,
                             const std::filesystem::path& contentDir, const FontSet& fonts)
    : sprites_(content, contentDir),
      painter_(dialect, fonts),
      scene_(dialect),
      effects_(dialect, sprites_),
      canvases_(painter_, sprites_, content, targets_) {}

void WorldRenderer::renderView(engine::World& world, engine::RenderState& state,
                               const CameraView& view, const RenderToggles& toggles,
                               FrameStats& stats) {
  const Lighting lighting = lightingOf(state, toggles);
  clearTo(view.background);
  scene_.draw(state, view, lighting, toggles, static_cast<float>(world.time().time()), stats);
  effects_.draw(world, state, view, lighting, toggles, stats);
}

void WorldRenderer::render(engine::World& world, glm::ivec2 screen, const RenderToggles& toggles,
                           FrameStats& stats) {
  auto& state = world.system<engine::RenderState>();
  const engine::Camera* main = state.mainCamera();
  for (const engine::Camera* camera : state.cameras()) {
    const engine::RenderTexture* texture = camera->targetTexture();
    if (texture == nullptr) {
      // Without a main camera, the first camera that has no texture takes the screen.
      if (main == nullptr) main = camera;
      continue;
    }
    RenderTarget& target = targets_.targetFor(*texture);
    target.bind();
    renderView(world, state, viewOf(*camera, {target.width(), target.height()}), toggles, stats);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  // A main camera that draws into a texture is not replaced by another camera; the screen then
  // gets the fallback view.
  const CameraView view = main != nullptr && main->targetTexture() == nullptr
                              ? viewOf(*main, screen)
                              : fallbackView(screen);
  renderView(world, state, view, toggles, stats);
  canvases_.drawWorldCanvases(world, view, toggles, stats);
  canvases_.drawScreenCanvases(world, screen, toggles, stats);
}

}  // namespace frontend
