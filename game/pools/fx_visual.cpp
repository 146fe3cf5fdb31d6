/*
 * Plays or stops a scenery effect by its distance to the main camera, checked once per interval
 * instead of every frame.
 */
#include "game/pools/fx_visual.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

void FxVisual::onCreate() {
  if (engine::Camera* camera = engine::Camera::main(world())) _mainCameraT = &camera->transform();
  _particleSystem = entity().getComponent<engine::ParticleSystem>();
}

void FxVisual::update() {
  _countTime += time().deltaTime();
  if (_countTime < _interavl) return;
  // Starts again from zero, so the overshoot is dropped: with an interval of 1, a count of 1.02
  // becomes 0.
  _countTime = 0.0f;
  // The camera may come after the effect; look again until there is one.
  if (!_mainCameraT) {
    if (engine::Camera* camera = engine::Camera::main(world())) _mainCameraT = &camera->transform();
  }
  if (!_particleSystem || !_mainCameraT) return;
  if (glm::distance(transform().position(), _mainCameraT->position()) > _distance) {
    _particleSystem->stop();
  } else if (!_particleSystem->isPlaying()) {
    _particleSystem->play();
  }
}
