#pragma once
// The collider by which the hero's attack finds the enemy: on while the enemy lives, off from its
// death until its model is shown again.
#include <tuple>

#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource_component.hpp"

class EnemyMain;

class EnemyDetect : public GameResourceComponent::Detection {
 public:
  void OnState(TypeState typeState);
  engine::Collider* mainCollider() const { return _mainCollider.get(); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  engine::Ref<engine::Collider> _mainCollider;

 private:
  EnemyMain* subscribedMain_ = nullptr;
};
