#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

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

bool MeshRenderer::refreshPlacement() {
  const Transform& transform = entity().transform();
  if (placedBy_.matches(transform)) return false;
  const glm::mat4 model = transform.localToWorld();
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  // Half the box's diagonal holds every shape of that size.
  placement_ = {model, glm::vec3(model[3]), 0.5f * glm::length(size_) * scale};
  placedBy_.record(transform);
  return true;
}

void MeshRenderer::onEnable() {
  world().system<RenderState>().add(*this);
}

void MeshRenderer::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
