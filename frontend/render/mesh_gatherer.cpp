#include "frontend/render/mesh_gatherer.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_state.hpp"

namespace frontend {

namespace {

bool isWater(const engine::MaterialInstance& m) {
  return m.hasColor("_ShallowColor") || m.hasColor("_HorizonColor");
}

// The radius of a sphere around the mesh once placed: half its diagonal, grown by the largest
// scale of its placement.
float boundingRadius(glm::vec3 size, const glm::mat4& model) {
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  return 0.5f * glm::length(size) * scale;
}

}  // namespace

void gatherMeshes(engine::RenderState& state, const Frustum& frustum, const RenderToggles& toggles,
                  MeshIds& meshes, InstanceBatcher& batcher, FrameStats& stats) {
  for (engine::MeshRenderer* renderer : state.meshRenderers()) {
    engine::MaterialInstance& material = renderer->drawnMaterial();
    DrawPass pass = DrawPass::opaque;
    if (isWater(material)) {
      if (!toggles.water) continue;
      pass = DrawPass::water;
    } else if (material.color().a < 0.999f) {
      if (material.color().a <= 0.0f) continue;
      pass = DrawPass::transparent;
    }
    const glm::mat4 model = renderer->entity().transform().localToWorld();
    if (!frustum.mayContain(glm::vec3(model[3]), boundingRadius(renderer->size(), model))) {
      ++stats.meshesCulled;
      continue;
    }
    const std::uint32_t mesh = meshes.idFor(MeshKey::of(renderer->shape(), renderer->size()));
    batcher.add(pass, mesh, &material, {model, material.color()});
  }
}

}  // namespace frontend
