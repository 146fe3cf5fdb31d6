/*
 * Turns canvas trees into Painter calls and sets the GL state they are drawn with. Both public
 * methods walk the roots of CanvasSystem, pick their own kind of canvas and go through drawCanvas,
 * drawTree and drawElement, which only queue shapes until the painter is flushed. World canvases
 * are flushed one by one because each has its own matrix, while the screen canvases and the
 * joystick share one pixel matrix and one flush. The screen pass leaves depth testing off, so 3D
 * drawing after it must turn it on again.
 */
#include "frontend/canvas/canvas_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/content_library.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace frontend {

CanvasRenderer::CanvasRenderer(Painter& painter, SpriteLibrary& sprites,
                               const engine::ContentLibrary& content,
                               const RenderTextures& renderTextures)
    : painter_(&painter),
      sprites_(&sprites),
      content_(&content),
      renderTextures_(&renderTextures) {}

void CanvasRenderer::drawWorldCanvases(engine::World& world, const CameraView& view,
                                       const RenderToggles& toggles, FrameStats& stats) {
  auto* canvases = world.findSystem<engine::CanvasSystem>();
  if (canvases == nullptr) return;
  glEnable(GL_DEPTH_TEST);
  // Panels are tested against the scene's depth but do not write their own, so the transparent
  // parts of one cannot hide another drawn later. The mask is turned on again after the loop
  // because glClear obeys it too: left off, the next depth clear would do nothing.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const engine::Canvas* canvas : canvases->roots()) {
    if (canvas->screenSpace()) continue;
    drawCanvas(*canvas, toggles, stats);
    // The layout works in the root's own plane; the root's placement puts that plane in the world.
    stats.drawCalls +=
        painter_->flush(view.viewProjection * canvas->entity().transform().localToWorld());
  }
  glDepthMask(GL_TRUE);
}

void CanvasRenderer::drawScreenCanvases(engine::World& world, glm::ivec2 screen,
                                        const RenderToggles& toggles, FrameStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (auto* canvases = world.findSystem<engine::CanvasSystem>()) {
    for (const engine::Canvas* canvas : canvases->roots()) {
      if (canvas->screenSpace()) drawCanvas(*canvas, toggles, stats);
    }
  }
  // Queued last so that the stick lies over every canvas, and outside the condition so that it
  // shows even without a CanvasSystem.
  drawJoystick(world);
  // One unit is one pixel, with the origin at the bottom-left and y up: on an 800 by 600 screen,
  // (400, 300) lands in the middle.
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f,
                                      static_cast<float>(screen.y), -1.0f, 1.0f);
  stats.drawCalls += painter_->flush(pixels);
}

void CanvasRenderer::drawCanvas(const engine::Canvas& canvas, const RenderToggles& toggles,
                                FrameStats& stats) {
  drawTree(canvas.entity(), engine::RectPlacement{}, toggles, stats);
  // drawTree leaves the last element's placement in the painter. Without this reset a joystick
  // queued after a rotated element would be turned along with it.
  painter_->setPlacement(engine::RectPlacement{});
}

void CanvasRenderer::drawTree(const engine::Entity& entity, const engine::RectPlacement& placement,
                              const RenderToggles& toggles, FrameStats& stats) {
  if (!entity.activeInHierarchy()) return;
  // Without a rect transform the subtree is not part of the canvas, as in the layout.
  const auto* rect = entity.getComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::RectPlacement placed = rect->placementUnder(placement);
  // Has to be set before the element's own graphics are queued. Children derive theirs from
  // `placed`, so turns add up down the tree, and each sets its own again, so a sibling is not
  // affected by the subtree before it.
  painter_->setPlacement(placed);
  drawElement(entity, *rect, toggles, stats);
  for (const engine::Transform* child : entity.transform().children()) {
    drawTree(child->entity(), placed, toggles, stats);
  }
}

void CanvasRenderer::drawElement(const engine::Entity& entity, const engine::RectTransform& rect,
                                 const RenderToggles& toggles, FrameStats& stats) {
  const engine::Rect& area = rect.screenRect();
  for (const auto& component : entity.components()) {
    if (!component->isActiveAndEnabled()) continue;
    const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
    if (graphic == nullptr) continue;
    glm::vec4 color = graphic->color();
    // Group alpha multiplies the graphic's own: 0.8 inside a group at 0.5 is drawn at 0.4. A
    // result of zero is skipped, as it would only cost triangles.
    color.a *= rect.groupAlpha();
    if (color.a <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
      const std::string_view id = image->shownSprite();
      const bool filled = image->imageType() == engine::ImageType::filled;
      // Without a sprite the image is a plain area of its colour. A partial fill goes through the
      // textured path, where white leaves the colour as it is.
      if (id.empty()) {
        if (filled) {
          painter_->filled(area, painter_->whiteTexture(), color, image->fillMethod(),
                           image->fillAmount());
        } else {
          painter_->rect(area, color);
        }
        continue;
      }
      const SpriteLook& look = sprites_->look(id);
      if (filled && look.picture != nullptr) {
        painter_->filled(area, look.picture->name(), color, image->fillMethod(),
                         image->fillAmount());
      } else if (filled) {
        // With no picture to cut, the fill takes the sprite's tile colour times the tint. The
        // rounded tile and its letter are left out here; only unfilled images get them.
        painter_->filled(area, painter_->whiteTexture(), color * look.color, image->fillMethod(),
                         image->fillAmount());
      } else {
        painter_->sprite(area, look, color);
      }
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(graphic)) {
      const auto* record = content_->record<engine::RenderTexture>(raw->texture());
      if (const RenderTarget* target = renderTextures_->find(record)) {
        painter_->picture(area, target->texture(), color, true);
      } else {
        // With no render target for this texture, a panel at a fifth of the tint's brightness and
        // with its alpha unchanged holds the place.
        painter_->rect(area, color * glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
      }
    } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
      if (!toggles.canvasText) continue;
      // Element scale (and the canvas's) grows the type with the rectangle.
      const float width = rect.size().x;
      // A rectangle 100 wide in its own units that covers 200 on the plane gives a scale of 2, so
      // type of size 24 is laid out at 48. A width of zero cannot be divided by, so the canvas
      // scale stands in.
      const float scale = width > 0.0f ? area.size().x / width : rect.canvasScale();
      stats.glyphs += painter_->text(area, text->text(), text->fontSize() * scale, color,
                                     text->alignment(), text->wrap());
    }
  }
}

void CanvasRenderer::drawJoystick(engine::World& world) {
  const auto* input = world.findSystem<engine::CanvasInput>();
  const auto* stick = input != nullptr ? input->joystick() : nullptr;
  if (stick == nullptr || !stick->pressed()) return;
  const float range = stick->handleRangePixels();
  painter_->ring(stick->centre(), range, {1.0f, 1.0f, 1.0f, 0.55f});
  // With a range of 100 pixels the ring has a radius of 100 and this disc one of 45.
  painter_->disc(stick->handlePosition(), range * 0.45f, {1.0f, 1.0f, 1.0f, 0.7f});
}

}  // namespace frontend
