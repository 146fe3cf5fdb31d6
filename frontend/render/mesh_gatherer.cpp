/*
 * Walks the state's mesh renderers, drops those out of view, switched off or invisible, and passes
 * the rest to the batcher with a draw pass chosen from the material.
 */
#include "frontend/render/mesh_gatherer.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_state.hpp"

namespace frontend {

namespace {

// Water is told by the colours its material defines; either one is enough.
bool isWater(const engine::MaterialInstance& m) {
  return m.hasColor("_ShallowColor") || m.hasColor("_HorizonColor");
}

}  // namespace

void gatherMeshes(engine::RenderState& state, const Frustum& frustum, const RenderToggles& toggles,
                  MeshIds& meshes, InstanceBatcher& batcher, FrameStats& stats) {
  for (engine::MeshRenderer* renderer : state.meshRenderers()) {
    // Culled before the material is looked at: most of an open world lies outside the view.
    if (renderer->refreshPlacement()) ++stats.placementsRebuilt;
    // Read after the refresh above, so that culling and drawing use this frame's position.
    const engine::MeshRenderer::Placement& placed = renderer->placement();
    if (!frustum.mayContain(placed.centre, placed.radius)) {
      ++stats.meshesCulled;
      continue;
    }
    engine::MaterialInstance& material = renderer->drawnMaterial();
    DrawPass pass = DrawPass::opaque;
    if (isWater(material)) {
      if (!toggles.water) continue;
      pass = DrawPass::water;
    } else if (material.color().a < 0.999f) {
      // Alpha 0.5 goes to the transparent pass, 0.9995 still counts as opaque, and 0 is skipped
      // before a mesh id is asked for.
      if (material.color().a <= 0.0f) continue;
      pass = DrawPass::transparent;
    }
    const std::uint32_t mesh = meshes.idFor(MeshKey::of(renderer->shape(), renderer->size()));
    batcher.add(pass, mesh, &material, {placed.model, material.color()});
  }
}

}  // namespace frontend
