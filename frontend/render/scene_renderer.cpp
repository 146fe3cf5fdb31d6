/*
 * Turns the mesh instances one camera sees into instanced draw calls. Each draw refills the
 * batcher through gather, uploads all the instances into one shared buffer, then walks the batches
 * and changes shader and blend state only when the pass changes. drawBatch aims a mesh's vertex
 * array at its batch's part of that buffer, so the upload has to come first. The caller works out
 * the lighting once per view, and it is copied into a program each time that program is taken into
 * use.
 */
#include "frontend/render/scene_renderer.hpp"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/light.hpp"
#include "engine/render/render_state.hpp"
#include "frontend/gl/shader_sources.hpp"
#include "frontend/render/mesh_gatherer.hpp"

namespace frontend {

namespace {

// Lets the constructor's initialiser list build a shader or fail there: the text that build leaves
// in error becomes the exception's message.
ShaderProgram buildOrThrow(std::string_view vertex, std::string_view fragment,
                           GlslDialect dialect) {
  std::string error;
  auto program = ShaderProgram::build(vertex, fragment, dialect, error);
  if (!program) throw std::runtime_error("shader: " + error);
  return std::move(*program);
}

// A water material missing one of its three colours uses its main colour there.
void setWaterColor(const ShaderProgram& program, const char* uniform,
                   const engine::MaterialInstance& material, std::string_view name) {
  const glm::vec4 value = material.hasColor(name) ? material.colorProperty(name) : material.color();
  glUniform4fv(program.uniform(uniform), 1, glm::value_ptr(value));
}

}  // namespace

// Uses the first light that is on and ignores the rest. With none on, or with the toggle off, the
// light colour keeps its black default, which leaves the ambient term alone.
Lighting lightingOf(const engine::RenderState& state, const RenderToggles& toggles) {
  Lighting l;
  const engine::RenderEnvironment& env = state.environment();
  l.ambient = glm::vec3(env.ambientLight);
  l.fog = env.fog && toggles.fog;
  l.fogColor = env.fogColor;
  l.fogRange = {env.fogStartDistance, env.fogEndDistance};
  if (toggles.light) {
    for (const engine::Light* light : state.lights()) {
      if (!light->isOn()) continue;
      l.direction = glm::normalize(light->direction());
      l.color = glm::vec3(light->color()) * light->intensity();
      break;
    }
  }
  return l;
}

// The program must already be in use, because glUniform calls write to the current program, not to
// the one whose locations are looked up.
void applyLighting(const ShaderProgram& program, const Lighting& lighting, const CameraView& view) {
  glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
  glUniform4fv(program.uniform("uFogColor"), 1, glm::value_ptr(lighting.fogColor));
  glUniform2fv(program.uniform("uFogRange"), 1, glm::value_ptr(lighting.fogRange));
  glUniform1f(program.uniform("uFogOn"), lighting.fog ? 1.0f : 0.0f);
  glUniform3fv(program.uniform("uLightDirection"), 1, glm::value_ptr(lighting.direction));
  glUniform3fv(program.uniform("uLightColor"), 1, glm::value_ptr(lighting.color));
  glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
  glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
}

// meshes_ takes the instance buffer's handle, so instanceBuffer_ must stay declared before it in
// the class.
SceneRenderer::SceneRenderer(GlslDialect dialect)
    : instanceBuffer_(makeBuffer()),
      meshes_(instanceBuffer_.get()),
      lit_(buildOrThrow(shaders::kMeshVertex, shaders::kLitFragment, dialect)),
      water_(buildOrThrow(shaders::kMeshVertex, shaders::kWaterFragment, dialect)) {}

void SceneRenderer::gather(engine::RenderState& state, const CameraView& view,
                           const RenderToggles& toggles, FrameStats& stats) {
  // The batcher is reused for every view, so the previous camera's instances have to go first.
  batcher_.clear();
  gatherMeshes(state, Frustum(view.viewProjection), toggles, meshes_, batcher_, stats);
  batcher_.build();
}

void SceneRenderer::draw(engine::RenderState& state, const CameraView& view,
                         const Lighting& lighting, const RenderToggles& toggles, float time,
                         FrameStats& stats) {
  gather(state, view, toggles, stats);
  stats.meshInstances += static_cast<int>(batcher_.instanceCount());
  stats.meshBatches += static_cast<int>(batcher_.batches().size());
  if (batcher_.batches().empty()) return;
  const auto& instances = batcher_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  // Replaces the buffer's whole store, so draws still pending from an earlier view keep the data
  // they were issued with.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
               instances.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Outward faces are counter-clockwise in world space; the left-handed view mirrors them.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // Opaque state is set up here because a first opaque batch causes no pass change. The loop only
  // ever switches towards blending, so opaque batches must come before the others.
  DrawPass current = DrawPass::opaque;
  lit_->use();
  applyLighting(*lit_, lighting, view);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const DrawBatch& batch : batcher_.batches()) {
    if (batch.pass != current) {
      current = batch.pass;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still tested against the opaque depth, but without writing depth they
      // do not hide each other.
      glDepthMask(GL_FALSE);
      const ShaderProgram& program = current == DrawPass::water ? *water_ : *lit_;
      program.use();
      applyLighting(program, lighting, view);
      if (current == DrawPass::water) glUniform1f(program.uniform("uTime"), time);
    }
    // Done for each water batch, not just on the pass change, since two of them may use different
    // materials.
    if (batch.pass == DrawPass::water) {
      setWaterColor(*water_, "uBaseColor", *batch.material, "_BaseColor");
      setWaterColor(*water_, "uShallowColor", *batch.material, "_ShallowColor");
      setWaterColor(*water_, "uHorizonColor", *batch.material, "_HorizonColor");
    }
    drawBatch(batch, stats);
  }
  // Undoes the state the blended passes leave behind; with the depth mask off, a later depth clear
  // would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void SceneRenderer::drawBatch(const DrawBatch& batch, FrameStats& stats) {
  const GpuMesh& mesh = meshes_.mesh(batch.mesh);
  glBindVertexArray(mesh.vertexArray.get());
  // The draw call below has no argument for a first instance, so the attribute pointers carry the
  // offset. They are stored in the mesh's vertex array, which several batches may share, and so
  // are set again each time.
  pointInstanceAttributes(instanceBuffer_.get(), batch.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
  ++stats.drawCalls;
}

}  // namespace frontend
