#pragma once
// The hero's movement: walks the capsule along the stick's direction, turns the body towards the
// heading and the animated model towards the current target, and runs the speed boost.
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "game/core/boost_data.hpp"
#include "game/units/move.hpp"

class LevelManager;
class PlayerMain;

class PlayerControl;
class PlayerAnimationEvent;

class PlayerMove : public BaseUnitComponent::Move {
 public:
  static constexpr const char* _runName = "Run";
  static constexpr const char* _speedRunName = "SpeedRun";
  // Where the hero stands, kept up to date by his movement for everything that flies or aims at
  // him (debris, arrows, the camera).
  static inline glm::vec3 Position{0.0f};

  // Enabled, and the hero neither cut off (disable) nor dead.
  bool isMoving() const override;
  bool isBoost() const { return _isBoost; }
  float speedRotateToTarget() const { return _speedRotateToTarget; }

  void OnJoystick(glm::vec3 direction);
  void OnRotate(glm::vec3 direction);
  // `point` is a world position, or the zero vector when there is no target.
  void OnRotateToTarget(glm::vec3 point);
  void OnState(TypeState typeState);
  void OnBoost(const Boost::Data& data);

  static constexpr auto fields() {
    using C = PlayerMove;
    return std::tuple_cat(Move::fields(),
                          std::tuple{engine::injected("_levelManager", &C::_levelManager),
                                     engine::field("_playerComponent", &C::_playerComponent),
                                     engine::field("_gravity", &C::_gravity)});
  }
  // What the movement works out while the game runs, read by name (scenarios).
  static constexpr auto values() {
    using C = PlayerMove;
    return std::tuple{engine::value("speedForward", &C::speedForward),
                      engine::value("speedBackward", &C::speedBackward),
                      engine::value("speedRotate", &C::speedRotate),
                      engine::value("speedRotateToTarget", &C::speedRotateToTarget),
                      engine::value("isMoving", &C::isMoving),
                      engine::value("isBoost", &C::isBoost)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine SpeedBoost(float multiplication, float cooldown);
  void EndSpeedBoost();
  void SetRun(bool isRun);

 protected:
  LevelManager* _levelManager = nullptr;
  engine::Ref<PlayerMain> _playerComponent;
  float _gravity = 0.0f;

 private:
  engine::Ref<engine::CapsuleMover> _characterController;
  engine::Ref<PlayerControl> _playerControl;
  engine::Ref<PlayerAnimationEvent> _playerAnimationEvent;
  engine::Ref<engine::Transform> _model;
  bool _isBoost = false;
  float _boostAdded = 0.0f;
  float _speedRunAnim = 1.4f;
  float _speedRotateToTarget = 0.0f;
};
