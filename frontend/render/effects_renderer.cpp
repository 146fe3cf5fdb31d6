/*
 * Draws sprites, then particles, then trails, blended over the depth the meshes left behind.
 * draw() sets the GL state and the billboard program once for the first two, which fill the shared
 * list billboards_ and hand it to drawBillboards to upload, draw and empty. Trails go last because
 * they use another program, and they keep a history per renderer from one frame to the next. The
 * constructor already makes GL objects, so a context must be current by then.
 */
#include "frontend/render/effects_renderer.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_state.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "frontend/gl/shader_sources.hpp"
#include "frontend/render/particle_field.hpp"

namespace frontend {

namespace {

// Throws with the build error, since a constructor's initialiser list has no other way to report
// it.
ShaderProgram buildOrThrow(std::string_view vertex, std::string_view fragment,
                           GlslDialect dialect) {
  std::string error;
  auto program = ShaderProgram::build(vertex, fragment, dialect, error);
  if (!program) throw std::runtime_error("shader: " + error);
  return std::move(*program);
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
  // An empty word is found in any text, even an empty one.
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j) {
      // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
      // letters; hence the casts.
      same = std::tolower(static_cast<unsigned char>(text[i + j])) ==
             std::tolower(static_cast<unsigned char>(word[j]));
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

// Part of a name is enough, and only one level up is searched: "Splash" under "HeavyRain" matches
// "rain", but a child "Drops" of that "Splash" does not.
bool namedLike(const engine::Entity& entity, std::string_view word) {
  if (containsIgnoringCase(entity.name(), word)) return true;
  const engine::Entity* parent = entity.parent();
  return parent != nullptr && containsIgnoringCase(parent->name(), word);
}

EffectsRenderer::EffectsRenderer(GlslDialect dialect, SpriteLibrary& sprites)
    : sprites_(&sprites),
      billboard_(buildOrThrow(shaders::kBillboardVertex, shaders::kBillboardFragment, dialect)),
      flat_(buildOrThrow(shaders::kFlatVertex, shaders::kFlatFragment, dialect)),
      disc_(makeSoftDiscTexture()),
      tile_(makeRoundedTileTexture()),
      white_(makeWhiteTexture()),
      vao_(makeVertexArray()),
      corners_(makeBuffer()),
      instances_(makeBuffer()) {
  // A unit square around zero in triangle strip order, so an instance's size is the full width and
  // height of its quad.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer remembers the buffer bound at the time of the call, so the instance
  // buffer must be bound before attributes 1 to 4 are described.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const auto stride = static_cast<GLsizei>(sizeof(Billboard));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, centre)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, uvRect)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, size)));
  // These four advance once per quad; attribute 0 keeps divisor 0 and advances once per corner.
  for (GLuint a = 1; a <= 4; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  billboards_.reserve(1024);
}

void EffectsRenderer::draw(engine::World& world, engine::RenderState& state, const CameraView& view,
                           const Lighting& lighting, const RenderToggles& toggles,
                           FrameStats& stats) {
  // Meshes still hide effects behind them, but effects write no depth, or the clear edge of one
  // quad would cut holes in those drawn after it.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  billboard_->use();
  applyLighting(*billboard_, lighting, view);
  glUniform3fv(billboard_->uniform("uCameraRight"), 1, glm::value_ptr(view.right));
  glUniform3fv(billboard_->uniform("uCameraUp"), 1, glm::value_ptr(view.up));
  glUniform1i(billboard_->uniform("uTexture"), 0);
  drawSprites(state, stats);
  drawParticles(state, toggles, stats);
  drawTrails(world, state, view, stats);
  // Clearing the depth buffer obeys this mask too, so leaving it off would keep a later clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void EffectsRenderer::drawParticles(engine::RenderState& state, const RenderToggles& toggles,
                                    FrameStats& stats) {
  billboards_.clear();
  for (const engine::ParticleSystem* system : state.particleSystems()) {
    if (!system->isAlive()) continue;
    const engine::Entity& entity = system->entity();
    if (!toggles.rain && namedLike(entity, "rain")) continue;
    if (!toggles.dust && namedLike(entity, "dust")) continue;
    // Filled by position, so the order must follow the fields of ParticleEmission.
    const ParticleEmission emission{system->age(),      system->emissionEnd(), system->rate(),
                                    system->lifetime(), system->speed(),       system->size(),
                                    system->color()};
    const engine::Transform& t = entity.transform();
    // The serial is the seed: particles are worked out afresh each frame, so it must stay the same
    // for a system to keep its directions, while differing serials keep two equal systems from
    // looking alike.
    stats.particles += forEachParticle(
        emission, t.position(), t.rotation(), static_cast<std::uint32_t>(entity.serial()),
        [&](const Particle& p) {
          billboards_.push_back({p.position, p.color, {0.0f, 0.0f, 1.0f, 1.0f}, glm::vec2(p.size)});
        });
  }
  // The systems share one texture, so their particles go out in a single draw.
  drawBillboards(disc_.name(), stats);
}

void EffectsRenderer::drawSprites(engine::RenderState& state, FrameStats& stats) {
  GLuint texture = 0;
  billboards_.clear();
  for (const engine::SpriteRenderer* renderer : state.spriteRenderers()) {
    if (renderer->sprite() == nullptr) continue;
    const SpriteLook& look = sprites_->look(renderer->sprite()->id());
    const GLuint wanted = look.picture != nullptr ? look.picture->name() : tile_.name();
    // Sprites keep the state's order, which blending depends on, and a change of texture ends the
    // run: textures A A B A make three draws. For the first sprite the list is still empty and
    // nothing is drawn.
    if (wanted != texture) {
      drawBillboards(texture, stats);
      texture = wanted;
    }
    const engine::Transform& t = renderer->entity().transform();
    glm::vec4 color = renderer->color();
    // Without a picture the plain tile takes the look's colour, tinted by the renderer's own.
    if (look.picture == nullptr) color *= look.color;
    const glm::vec3 scale = t.lossyScale();
    // The quad faces the camera, so the entity's rotation and its z scale are left out.
    billboards_.push_back({t.position(), color, {0.0f, 0.0f, 1.0f, 1.0f}, {scale.x, scale.y}});
  }
  drawBillboards(texture, stats);
}

void EffectsRenderer::drawBillboards(GLuint texture, FrameStats& stats) {
  if (billboards_.empty()) return;
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  // Each call gives the buffer new storage, so draws already issued this frame keep the data they
  // were given.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)),
               billboards_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards_.size()));
  glBindVertexArray(0);
  ++stats.drawCalls;
  billboards_.clear();
}

void EffectsRenderer::drawTrails(engine::World& world, engine::RenderState& state,
                                 const CameraView& view, FrameStats& stats) {
  const double now = world.time().time();
  // Trails whose renderer has left the state are gathered first and erased afterwards, because
  // erasing inside this loop would invalidate its iterator. The pointer may outlive its renderer,
  // so it is only compared here and never followed.
  for (const auto& [trail, history] : trails_) {
    const auto& live = state.trailRenderers();
    if (std::find(live.begin(), live.end(), trail) == live.end()) gone_.push_back(trail);
  }
  for (const engine::TrailRenderer* trail : gone_) trails_.erase(trail);
  gone_.clear();

  ribbons_.setTexture(white_.name());
  for (const engine::TrailRenderer* trail : state.trailRenderers()) {
    // A trail met for the first time gets an empty history here. Until there are two points the
    // loop below draws nothing.
    TrailHistory& history = trails_[trail];
    history.record(trail->entity().transform().position(), now, trail->trailTime());
    const float half = trail->width() * 0.5f;
    for (std::size_t i = 1; i < history.size(); ++i) {
      const auto& a = history[i - 1];
      const auto& b = history[i];
      const glm::vec3 along = b.position - a.position;
      // Perpendicular to both the segment and the line to the eye, so the ribbon turns its flat
      // side to the camera.
      glm::vec3 side = glm::cross(along, view.position - b.position);
      const float length = glm::length(side);
      // The cross product vanishes when the two points coincide or the segment points straight at
      // the eye; dividing by it would give no usable side.
      if (length < 1e-6f) continue;
      side *= half / length;
      // Older parts are thinner and fainter.
      const float ageA = static_cast<float>(now - a.time) / std::max(trail->trailTime(), 1e-3f);
      glm::vec4 color = trail->color();
      // The age of the older end fades the whole quad: with a trail time of 2 s, a point 0.5 s old
      // gives 0.25 and leaves 75% of the alpha.
      color.a *= std::clamp(1.0f - ageA, 0.0f, 1.0f);
      const glm::vec3 corners[4] = {a.position - side, b.position - side, b.position + side,
                                    a.position + side};
      ribbons_.quad(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
    }
  }
  stats.drawCalls += ribbons_.flush(*flat_, view.viewProjection);
}

}  // namespace frontend
