#include "game/player/player_control.hpp"

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/player/player_main.hpp"

void PlayerControl::onCreate() {
  // The world's single stick may sit on a canvas that is still hidden.
  _floatingJoystick = world().findFirst<engine::FloatingJoystick>(true);
  if (_playerComponent) _playerDetect = _playerComponent->GetComponentFromItem<PlayerDetect>();
  _directionV = glm::vec3(0.1f, 0.0f, 0.0f);
}

void PlayerControl::onEnable() {
  if (_playerDetect) {
    _playerDetect->onDetectResource.subscribe(this, &PlayerControl::OnDetectResource);
  }
}

void PlayerControl::onDisable() {
  if (_playerDetect) {
    _playerDetect->onDetectResource.unsubscribe(this, &PlayerControl::OnDetectResource);
  }
}

bool PlayerControl::isControl() const {
  if (!enabled() || !_playerComponent) return false;
  const TypeState state = _playerComponent->typeState();
  return state != TypeState::disable && state != TypeState::die;
}

void PlayerControl::lateUpdate() {
  _isControl = isControl();
  if (_isControl) Control();
}

void PlayerControl::OnDetectTarget(TypeObject typeofObject, engine::Transform* target) {
  if (typeofObject == TypeObject::enemy) {
    _targetUnit = target;
  } else if (typeofObject == TypeObject::resource && _playerComponent &&
             _playerComponent->typeState() != TypeState::move) {
    _targetUnit = target;
  }
}

void PlayerControl::Control() {
  const glm::vec3 zero(0.0f);
  _floatingJoystickV = _floatingJoystick ? glm::vec3(_floatingJoystick->Horizontal(), 0.0f,
                                                     _floatingJoystick->Vertical())
                                         : zero;
  if (!engine::math::approxEqual(_floatingJoystickV, zero)) {
    _floatingJoystickV = _offsetRotate * _floatingJoystickV;
  }
  // Moves the hero at once, inside this raise.
  onJoystick.raise(_floatingJoystickV);

  if (engine::math::approxEqual(_floatingJoystickV, zero)) {
    if (_playerComponent) _playerComponent->ChangeState(TypeState::idle);
  } else {
    // Swings round towards the stick instead of shrinking through zero, so the heading never
    // flips when the stick is pushed the other way.
    _directionV =
        engine::math::rotateTowards(transform().forward(), _floatingJoystickV, 2.0f, 1.0f);
  }

  // A target standing exactly at the origin reads as none, like the zero vector it sends.
  onRotateToTarget.raise(_targetUnit ? _targetUnit->position() : zero);
  // Released, the last heading is sent again so the hero finishes the turn.
  onRotate.raise(_directionV);
}

void PlayerControl::OnDetectResource(const std::vector<GameResourceComponent::Main*>& components) {
  if (components.empty()) {
    _targetUnit = nullptr;
    return;
  }
  // The first entry alone decides; the rest of the list is the attack's business.
  const GameResourceComponent::Main* first = components.front();
  if (first == nullptr) return;
  OnDetectTarget(first->gameResourceData().typeofObject, &first->transform());
}
