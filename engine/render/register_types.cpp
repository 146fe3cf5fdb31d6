/*
 * Hands the registry the render, audio and spline types in two groups: records, which hold shared
 * data, and components, which sit on entities.
 */
#include "engine/render/register_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/path/spline_follower.hpp"
#include "engine/path/spline_path.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
  // Components refer to records by pointer, as MeshRenderer does to its Material and Camera to its
  // RenderTexture.
  types.record<Sprite>();
  types.record<Material>();
  types.record<RenderTexture>();
  types.record<AudioClip>();

  types.component<MeshRenderer>();
  types.component<SpriteRenderer>();
  types.component<ParticleSystem>();
  types.component<TrailRenderer>();
  types.component<Light>();
  types.component<Camera>();
  // RenderEnvironment needs no entry of its own, because RenderSettings inherits its values and
  // passes on the same field list.
  types.component<RenderSettings>();
  types.component<AudioSource>();
  types.component<SplinePath>();
  types.component<SplineFollower>();
}

}  // namespace engine
