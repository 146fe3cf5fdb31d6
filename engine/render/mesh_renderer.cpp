#include "engine/render/mesh_renderer.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

void MeshRenderer::setMaterial(const Material* record) {
  material_ = record;
  instance_.reset();
}

// Looked up on each call rather than remembered: an entity kept across a world load moves to the
// next world's state.
MaterialInstance& MeshRenderer::material() {
  return world().system<RenderState>().sharedMaterial(material_);
}

MaterialInstance& MeshRenderer::instanceMaterial() {
  if (!instance_) instance_.emplace(material());
  return *instance_;
}

void MeshRenderer::onEnable() {
  world().system<RenderState>().add(*this);
}

void MeshRenderer::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
