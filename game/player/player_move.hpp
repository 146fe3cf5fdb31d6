#pragma once
// The hero's movement, as far as its numbers go: speeds from the configuration and the speed
// boost. Steering arrives with the stick control.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/content/ref_codec.hpp"
#include "game/core/level_manager.hpp"
#include "game/player/boost_data.hpp"
#include "game/player/player_main.hpp"
#include "game/units/move.hpp"

class PlayerMove : public BaseUnitComponent::Move {
 public:
  static constexpr const char* _runName = "Run";
  static constexpr const char* _speedRunName = "SpeedRun";

  bool isBoost() const { return _isBoost; }
  float speedRotateToTarget() const { return _speedRotateToTarget; }

  void OnBoost(const Boost::Data& data);

  static constexpr auto fields() {
    using C = PlayerMove;
    return std::tuple_cat(Move::fields(),
                          std::tuple{engine::injected("_levelManager", &C::_levelManager),
                                     engine::field("_playerComponent", &C::_playerComponent),
                                     engine::field("_gravity", &C::_gravity)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine SpeedBoost(float multiplication, float cooldown);
  void EndSpeedBoost();

 protected:
  LevelManager* _levelManager = nullptr;
  engine::Ref<PlayerMain> _playerComponent;
  float _gravity = 0.0f;

 private:
  bool _isBoost = false;
  float _boostAdded = 0.0f;
  float _speedRunAnim = 1.4f;
  float _speedRotateToTarget = 0.0f;
};
