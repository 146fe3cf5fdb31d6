/*
 * Turns rectangles, pictures, fills and text into triangles on a y-up plane and queues them in one
 * FlatBatch. The current placement moves the corners on the CPU as they are queued, so elements
 * turned by different angles can still share a draw call. Nothing is drawn until flush, which
 * first uploads changed glyph rows and then draws the batch with the caller's matrix. Blending and
 * depth state are left to the caller and must be set by then.
 */
#include "frontend/canvas/painter.hpp"

#include <stdexcept>

#include "frontend/canvas/image_fill.hpp"
#include "frontend/gl/shader_sources.hpp"

namespace frontend {

namespace {

void corners(const engine::Rect& r, glm::vec3 (&out)[4]) {
  out[0] = {r.min.x, r.max.y, 0.0f};  // top-left first, as pictures are stored
  out[1] = {r.max.x, r.max.y, 0.0f};
  out[2] = {r.max.x, r.min.y, 0.0f};
  out[3] = {r.min.x, r.min.y, 0.0f};
}

}  // namespace

// The atlas texture reads its size and pixels from atlas_, so atlas_ must stay declared before it
// in the class: members are initialised in declaration order. A shader that does not build ends
// construction with an exception, so flush can use program_ unchecked.
Painter::Painter(GlslDialect dialect, const FontSet& fonts)
    : fonts_(&fonts),
      atlas_(fonts),
      atlasTexture_(Texture::red(atlas_.width(), atlas_.height(), atlas_.pixels().data())),
      white_(makeWhiteTexture()),
      disc_(makeSoftDiscTexture()),
      ring_(makeRingTexture()),
      tile_(makeRoundedTileTexture()) {
  std::string error;
  program_ = ShaderProgram::build(shaders::kFlatVertex, shaders::kFlatFragment, dialect, error);
  if (!program_) throw std::runtime_error("shader: " + error);
  // The texture was just made from the whole atlas, so no rows are waiting for upload.
  atlas_.clearDirty();
}

void Painter::setPlacement(const engine::RectPlacement& placement) {
  placement_ = placement;
  placed_ = !placement.isIdentity();
}

void Painter::place(glm::vec3& point) const {
  if (placed_) point = glm::vec3(placement_.apply(glm::vec2(point)), point.z);
}

void Painter::quad(glm::vec3 (&c)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                   FlatMode mode) {
  // Moves the caller's corners in place, so the array no longer holds the unplaced rectangle
  // afterwards.
  for (glm::vec3& corner : c) place(corner);
  batch_.quad(c, uvMin, uvMax, color, mode);
}

void Painter::rect(const engine::Rect& r, glm::vec4 color) {
  glm::vec3 c[4];
  corners(r, c);
  quad(c, {0.0f, 0.0f}, {1.0f, 1.0f}, color, FlatMode::plain);
}

void Painter::picture(const engine::Rect& r, GLuint texture, glm::vec4 color, bool flipV) {
  glm::vec3 c[4];
  corners(r, c);
  batch_.setTexture(texture);
  quad(c, {0.0f, flipV ? 1.0f : 0.0f}, {1.0f, flipV ? 0.0f : 1.0f}, color);
}

void Painter::filled(const engine::Rect& r, GLuint texture, glm::vec4 color,
                     engine::FillMethod method, float amount) {
  const FillShape shape = fillShape(r, method, amount);
  batch_.setTexture(texture);
  // An amount of zero or less yields no triangles and so queues nothing. These vertices bypass
  // quad, so each has to be placed here.
  for (std::size_t t = 0; t < shape.triangleCount; ++t) {
    FlatVertex v[3];
    for (int i = 0; i < 3; ++i) {
      const FillVertex& f = shape.vertices[t * 3 + static_cast<std::size_t>(i)];
      v[i] = {{f.position, 0.0f}, f.uv, color, 0.0f};
      place(v[i].position);
    }
    batch_.triangle(v[0], v[1], v[2]);
  }
}

void Painter::sprite(const engine::Rect& r, const SpriteLook& look, glm::vec4 tint) {
  if (look.picture != nullptr) {
    picture(r, look.picture->name(), tint);
    return;
  }
  picture(r, tile_.name(), look.color * tint);
  if (look.letter.empty()) return;
  const glm::vec2 size = r.size();
  // The shorter side sets the type size so that the letter fits: a 100 by 50 tile gets a letter of
  // size 30.
  const float side = std::min(size.x, size.y);
  // A dark letter on light tiles, a white one on dark tiles.
  const glm::vec3 c = glm::vec3(look.color);
  // Green weighs most and blue least. A yellow of (1, 0.9, 0.2) gives about 0.85 and gets dark
  // ink, while pure red gives 0.3 and gets white.
  const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  const glm::vec4 ink =
      luminance > 0.7f ? glm::vec4(0.1f, 0.1f, 0.1f, tint.a) : glm::vec4(1.0f, 1.0f, 1.0f, tint.a);
  text(r, look.letter, side * 0.6f, ink, engine::TextAlignment::middleCenter, false);
}

void Painter::square(glm::vec2 centre, float radius, GLuint texture, glm::vec4 color) {
  picture({centre - radius, centre + radius}, texture, color);
}

void Painter::disc(glm::vec2 centre, float radius, glm::vec4 color) {
  square(centre, radius, disc_.name(), color);
}

void Painter::ring(glm::vec2 centre, float radius, glm::vec4 color) {
  square(centre, radius, ring_.name(), color);
}

int Painter::text(const engine::Rect& r, std::string_view text, float size, glm::vec4 color,
                  engine::TextAlignment alignment, bool wrap) {
  // Written as a negated comparison so that a NaN size is refused as well.
  if (text.empty() || !(size > 0.0f) || fonts_->empty()) return 0;
  layout_.run(*fonts_, text, size, r.size(), alignment, wrap);
  batch_.setTexture(atlasTexture_.name());
  // Glyph sizes and offsets in the atlas are measured at kBaseSize; text at half that size has a k
  // of 0.5.
  const float k = size / GlyphAtlas::kBaseSize;
  int drawn = 0;
  for (const PlacedGlyph& placed : layout_.glyphs()) {
    const AtlasGlyph& g = atlas_.glyph(placed.glyph);
    if (!g.visible()) continue;
    const float left = r.min.x + placed.origin.x + g.offset.x * k;
    // The layout counts y downwards from the rectangle's top, the plane counts it upwards. With a
    // top edge at 100, an origin of 20 and a scaled offset of -15, the glyph's top is at 95.
    const float top = r.max.y - (placed.origin.y + g.offset.y * k);
    const glm::vec2 extent = g.size * k;
    glm::vec3 c[4] = {{left, top, 0.0f},
                      {left + extent.x, top, 0.0f},
                      {left + extent.x, top - extent.y, 0.0f},
                      {left, top - extent.y, 0.0f}};
    quad(c, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.w}, color, FlatMode::text);
    ++drawn;
  }
  return drawn;
}

int Painter::flush(const glm::mat4& transform) {
  // Has to come before the draw, since queued text may use glyph rows that the texture does not
  // hold yet. Only the changed range of rows is sent.
  if (atlas_.dirty()) {
    atlasTexture_.updateRedRows(atlas_.pixels().data(), atlas_.dirtyMinRow(), atlas_.dirtyMaxRow());
    atlas_.clearDirty();
  }
  return batch_.flush(*program_, transform);
}

}  // namespace frontend
