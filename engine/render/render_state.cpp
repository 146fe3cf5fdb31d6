/*
 * Holds a world's environment, its material copies and its lists of live components. The
 * constructor and the first afterLateUpdate sweep the world for components, while enable and
 * disable hooks keep the lists current. The two routes may overlap, since a list ignores an item
 * it already has.
 */
#include "engine/render/render_state.hpp"

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

RenderState::RenderState(World& world) {
  if (const auto* settings = world.findFirst<RenderSettings>(true)) takeAuthoredSettings(*settings);
  sweepLiveComponents(world);
}

void RenderState::takeAuthoredSettings(const RenderSettings& settings) {
  // The constructor and the creation hook can both offer the same component; taking it twice would
  // undo changes made to the environment in between.
  if (authoredSettingsTaken_) return;
  authoredSettingsTaken_ = true;
  environment_ = settings;
}

MaterialInstance& RenderState::sharedMaterial(const Material* record) {
  // Null is a key like any other, so all renderers without a record share one white copy.
  auto& slot = materials_[record];
  if (!slot) slot = std::make_unique<MaterialInstance>(record);
  return *slot;
}

Camera* RenderState::mainCamera() const {
  for (Camera* camera : cameras_.items()) {
    if (camera->isMain()) return camera;
  }
  return nullptr;
}

void RenderState::afterLateUpdate(World& world) {
  // Kept entities are adopted after the world starts, so the first frame is the first chance.
  if (swept_) return;
  swept_ = true;
  sweepLiveComponents(world);
}

void RenderState::sweepLiveComponents(World& world) {
  for (Camera* c : world.findAll<Camera>()) cameras_.add(*c);
  for (Light* c : world.findAll<Light>()) lights_.add(*c);
  for (MeshRenderer* c : world.findAll<MeshRenderer>()) meshes_.add(*c);
  for (SpriteRenderer* c : world.findAll<SpriteRenderer>()) sprites_.add(*c);
  for (ParticleSystem* c : world.findAll<ParticleSystem>()) particles_.add(*c);
  for (TrailRenderer* c : world.findAll<TrailRenderer>()) trails_.add(*c);
}

}  // namespace engine
