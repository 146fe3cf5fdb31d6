#pragma once
// Everything about a world that the front end draws and game code may change: the environment
// (fog, ambient light), the shared copies of material records, and the live renderers, lights and
// cameras in the creation order of their entities. Reached with world.system<RenderState>().
#include <map>
#include <memory>

#include "engine/core/world_system.hpp"
#include "engine/render/live_list.hpp"
#include "engine/render/material_instance.hpp"
#include "engine/render/render_settings.hpp"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
class World;

class RenderState : public WorldSystem {
 public:
  explicit RenderState(World& world);

  // Live fog and ambient values; a write shows from the next rendered frame.
  RenderEnvironment& environment() { return environment_; }
  const RenderEnvironment& environment() const { return environment_; }

  // The world's one copy of `record`, shared by every renderer that names it; changes last until
  // the world unloads and never reach the record. Null names the default white material.
  MaterialInstance& sharedMaterial(const Material* record);

  // The first live camera marked main, or null.
  Camera* mainCamera() const;

  const std::vector<Camera*>& cameras() const { return cameras_.items(); }
  const std::vector<Light*>& lights() const { return lights_.items(); }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_.items(); }
  const std::vector<SpriteRenderer*>& spriteRenderers() const { return sprites_.items(); }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_.items(); }
  const std::vector<TrailRenderer*>& trailRenderers() const { return trails_.items(); }

  void afterLateUpdate(World& world) override;

 private:
  friend class Camera;
  friend class Light;
  friend class MeshRenderer;
  friend class ParticleSystem;
  friend class RenderSettings;
  friend class SpriteRenderer;
  friend class TrailRenderer;

  LiveList<Camera>& list(Camera*) { return cameras_; }
  LiveList<Light>& list(Light*) { return lights_; }
  LiveList<MeshRenderer>& list(MeshRenderer*) { return meshes_; }
  LiveList<SpriteRenderer>& list(SpriteRenderer*) { return sprites_; }
  LiveList<ParticleSystem>& list(ParticleSystem*) { return particles_; }
  LiveList<TrailRenderer>& list(TrailRenderer*) { return trails_; }

  template <class T>
  void add(T& item) {
    list(static_cast<T*>(nullptr)).add(item);
  }
  template <class T>
  void remove(T& item) {
    list(static_cast<T*>(nullptr)).remove(item);
  }

  // The first authored settings met win, whether found when this state is made or reported by
  // the component's creation hook.
  void takeAuthoredSettings(const RenderSettings& settings);
  // Entities kept across a world load arrive without enable hooks; this picks up their live
  // components once the world has taken them in.
  void sweepLiveComponents(World& world);

  RenderEnvironment environment_;
  bool authoredSettingsTaken_ = false;
  bool swept_ = false;
  std::map<const Material*, std::unique_ptr<MaterialInstance>> materials_;
  LiveList<Camera> cameras_;
  LiveList<Light> lights_;
  LiveList<MeshRenderer> meshes_;
  LiveList<SpriteRenderer> sprites_;
  LiveList<ParticleSystem> particles_;
  LiveList<TrailRenderer> trails_;
};

}  // namespace engine
