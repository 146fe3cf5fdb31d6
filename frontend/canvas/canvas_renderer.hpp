#pragma once
// Draws the world's canvases as the layout pass left them: world-space canvases as panels in the
// 3D view (overhead bars, labels), screen canvases on top, bottom to top, each tree parent
// first, then its children in order, rotated elements turned about their pivots. A held floating
// joystick shows where the thumb is.
#include "frontend/canvas/painter.hpp"
#include "frontend/canvas/sprite_library.hpp"
#include "frontend/render/camera_view.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/render_textures.hpp"
#include "frontend/render/render_toggles.hpp"

namespace engine {
class Canvas;
class ContentLibrary;
class Entity;
class RectTransform;
struct RectPlacement;
class World;
}  // namespace engine

namespace frontend {

class CanvasRenderer {
 public:
  CanvasRenderer(Painter& painter, SpriteLibrary& sprites, const engine::ContentLibrary& content,
                 const RenderTextures& renderTextures);

  void drawWorldCanvases(engine::World& world, const CameraView& view, const RenderToggles& toggles,
                         FrameStats& stats);
  void drawScreenCanvases(engine::World& world, glm::ivec2 screen, const RenderToggles& toggles,
                          FrameStats& stats);

 private:
  void drawCanvas(const engine::Canvas& canvas, const RenderToggles& toggles, FrameStats& stats);
  // `placement` is the parent element's.
  void drawTree(const engine::Entity& entity, const engine::RectPlacement& placement,
                const RenderToggles& toggles, FrameStats& stats);
  void drawElement(const engine::Entity& entity, const engine::RectTransform& rect,
                   const RenderToggles& toggles, FrameStats& stats);
  void drawJoystick(engine::World& world);

  Painter* painter_;
  SpriteLibrary* sprites_;
  const engine::ContentLibrary* content_;
  const RenderTextures* renderTextures_;
};

}  // namespace frontend
