#pragma once
// The enemy's model: once a second it tells the enemy whether the camera is near enough for it to
// think and show its bar, and each time it is shown again a revival effect plays over it.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/economy/game_resource_component.hpp"

class CameraMain;
class EnemyMain;
class PoolManager;

class EnemyVisual : public GameResourceComponent::Visual {
 public:
  static constexpr auto fields() {
    using C = EnemyVisual;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::injected("_cameraMain", &C::_cameraMain),
                      engine::field("_distance", &C::_distance),
                      engine::field("_interavl", &C::_interavl)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void update() override;

  PoolManager* _poolManager = nullptr;
  CameraMain* _cameraMain = nullptr;     // the world's single camera, injected
  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  engine::Ref<engine::Transform> _mainCameraT;
  float _distance = 80.0f;
  float _countTime = 0.0f;
  float _interavl = 1.0f;  // seconds
};
