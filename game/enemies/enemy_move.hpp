#pragma once
// The enemy's legs: every half second it decides, over the navigation mesh, whether to chase its
// target or walk back to its post; every frame it turns toward where it goes or, at its post, back
// to the way it stood.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_path.hpp"
#include "game/core/enums.hpp"
#include "game/core/late_update_order.hpp"
#include "game/economy/game_resource_component.hpp"

class EnemyMain;
class EnemyHealth;
class EnemyZoneDetect;
class EnemyAnimationEvent;

class EnemyMove : public GameResourceComponent::Move {
 public:
  static constexpr const char* _idleName = "Idle";
  static constexpr const char* _runName = "Run";
  static constexpr const char* _walkName = "Walk";
  static constexpr const char* _speedRunName = "SpeedRun";
  static constexpr const char* _speedWalkName = "SpeedWalk";
  static constexpr float kHomeDistance = 2.0f;  // within it the enemy is at its post
  static constexpr float kAgentStoppingDistance = 1.0f;
  static constexpr float kAgentAcceleration = 100.0f;
  static constexpr float kTurnDeadZone = 10.0f;  // degrees
  static constexpr float kJumpArrival = 1.0f;
  static constexpr float kJumpSpeedFactor = 20.0f;

  // False while disabled or attacking, disabled or dead.
  bool isMoving() const override;
  float stoppingDistance() const { return _stoppingDistance; }
  void setStoppingDistance(float distance) { _stoppingDistance = distance; }
  // Still turning toward its target (10 degrees or more away).
  bool isRotate() const { return _isRotate; }

  void UpdateTarget(BaseUnitComponent::Main* target);
  void OnState(TypeState typeState);
  void OnEndDeath();
  // Every hit records a knock-back point; nothing starts the knock-back itself.
  void OnTakeDamage();

  BaseUnitComponent::Main* targetUnit() const { return _targetUnit.get(); }
  engine::NavMeshAgent* agent() const { return _navMeshAgent.get(); }
  bool isPathToTarget() const { return _isPathToTarget; }
  bool isStartPoint() const { return _isStartPoint; }

  int lateUpdateOrder() const override { return LateUpdateOrder::movers; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  void MoveToTarget();
  void RotateToTarget(glm::vec3 point);

  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  EnemyHealth* _enemyHealth = nullptr;
  EnemyZoneDetect* _enemyZoneDetect = nullptr;
  EnemyAnimationEvent* _enemyAnimationEvent = nullptr;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  engine::NavPath _navMeshPath;
  engine::Ref<BaseUnitComponent::Main> _targetUnit;
  glm::vec3 _targetForRotation{0.0f};
  glm::vec3 _jumpPos{0.0f};
  float _stoppingDistance = 0.0f;
  float _jumpDistance = 0.0f;
  float _cooldownMove = 0.5f;
  float _countCooldownMove = 0.0f;
  float _cooldownCheck = 0.5f;
  float _countCooldownCheck = 0.0f;
  bool _isJumping = false;
  bool _isPathToTarget = false;
  bool _isStartPoint = false;
  float _speedRunAnim = 1.0f;
  float _speedWalkeAnim = 1.0f;
  bool _isRotate = true;

 private:
  void SetAnimBool(const char* name, bool value);
  void SetAnimFloat(const char* name, float value);
  void ReturnToPost();
  void Chase(glm::vec3 target);
  void Jump();
  void StopAgent(bool stopped);

  EnemyMain* subscribedMain_ = nullptr;
};
