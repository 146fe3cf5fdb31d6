#include "game/player/player_move.hpp"

#include "game/core/event_manager.hpp"
#include "game/player/player_main.hpp"

void PlayerMove::onCreate() {
  _baseUnitComponent = _playerComponent.get();
}

void PlayerMove::onStart() {
  Move::onStart();
  _speedRotateToTarget = speedRotate() * 0.5f;
}

void PlayerMove::onEnable() {
  EventManager::OnBoost.subscribe(this, &PlayerMove::OnBoost);
  // The stick's streams and the hero's state are heard here once steering is in.
}

void PlayerMove::onDisable() {
  EventManager::OnBoost.unsubscribe(this, &PlayerMove::OnBoost);
  // Its timer ends with the deactivation; the extra speed must not stay for good.
  if (_isBoost) EndSpeedBoost();
}

void PlayerMove::OnBoost(const Boost::Data& data) {
  if (_isBoost) return;
  startRoutine(SpeedBoost(data.multiplication, data.cooldown));
}

engine::Routine PlayerMove::SpeedBoost(float multiplication, float cooldown) {
  _isBoost = true;
  _boostAdded = speedForward() * (multiplication / 5.0f);
  setSpeedForward(speedForward() + _boostAdded);
  co_await engine::WaitSeconds{cooldown};
  EndSpeedBoost();
}

void PlayerMove::EndSpeedBoost() {
  setSpeedForward(speedForward() - _boostAdded);
  _boostAdded = 0.0f;
  _isBoost = false;
}
