#pragma once
// Draws flat shapes, pictures and text into a plane (screen pixels, or a world canvas's own
// units) and hands them to the GPU in one go per plane. Canvases, the joystick and the
// rewarded-video panel all paint through it.
#include <optional>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frontend/canvas/flat_batch.hpp"
#include "frontend/canvas/sprite_library.hpp"
#include "frontend/gl/shader_program.hpp"
#include "frontend/gl/texture.hpp"
#include "frontend/text/glyph_atlas.hpp"
#include "frontend/text/text_layout.hpp"

namespace frontend {

class Painter {
 public:
  Painter(GlslDialect dialect, const FontSet& fonts);

  void rect(const engine::Rect& r, glm::vec4 color);
  // A picture stored top row first; `flipV` for pictures rendered bottom-up (render targets).
  void picture(const engine::Rect& r, GLuint texture, glm::vec4 color, bool flipV = false);
  void filled(const engine::Rect& r, GLuint texture, glm::vec4 color, engine::FillMethod method,
              float amount);
  // A sprite as SpriteLibrary describes it: its picture, or a tile of its colour with its letter.
  void sprite(const engine::Rect& r, const SpriteLook& look, glm::vec4 tint);
  void disc(glm::vec2 centre, float radius, glm::vec4 color);
  void ring(glm::vec2 centre, float radius, glm::vec4 color);
  // `size` in the plane's units; returns the number of glyphs drawn.
  int text(const engine::Rect& r, std::string_view text, float size, glm::vec4 color,
           engine::TextAlignment alignment, bool wrap);

  // What is painted from now on is moved as `placement` says (a rotated canvas element); the
  // identity draws in the plane as given.
  void setPlacement(const engine::RectPlacement& placement);

  // Draws everything painted since the last flush through `transform` (plane to clip space);
  // returns the draw calls made.
  int flush(const glm::mat4& transform);

  GLuint whiteTexture() const { return white_.name(); }
  const FontSet& fonts() const { return *fonts_; }

 private:
  void square(glm::vec2 centre, float radius, GLuint texture, glm::vec4 color);
  void quad(glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
            FlatMode mode = FlatMode::picture);
  void place(glm::vec3& point) const;

  const FontSet* fonts_;
  std::optional<ShaderProgram> program_;
  GlyphAtlas atlas_;
  Texture atlasTexture_;
  Texture white_;
  Texture disc_;
  Texture ring_;
  Texture tile_;
  FlatBatch batch_;
  TextLayout layout_;
  engine::RectPlacement placement_;
  bool placed_ = false;  // placement_ is not the identity
};

}  // namespace frontend
