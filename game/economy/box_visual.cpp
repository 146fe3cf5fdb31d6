#include "game/economy/box_visual.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"

void BoxVisual::onCreate() {
  if (engine::Camera* camera = engine::Camera::main(world())) _mainCameraT = &camera->transform();
}

void BoxVisual::update() {
  _countTime += time().deltaTime();
  if (_countTime < _interavl) return;
  // A box of the world file is made before the camera goes live.
  if (!_mainCameraT) onCreate();
  if (_mainCameraT) {
    const float away = glm::distance(transform().position(), _mainCameraT->position());
    onActiveVisible.raise(away <= _distance);
  }
  _countTime = 0.0f;
}
