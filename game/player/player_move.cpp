/*
 * Turns control events into steps and turns of the hero, and runs the timed speed boost.
 * OnJoystick moves the capsule, OnRotate turns the whole entity, and OnRotateToTarget turns only
 * the model. State changes stop the run animation or put a revived hero back at his stored start
 * point. Position mirrors the transform and is refreshed at the start, on each update and after
 * each step.
 */
#include "game/player/player_move.hpp"

#include "engine/core/euler.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "game/core/event_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_control.hpp"
#include "game/player/player_main.hpp"

namespace {

// The vertical-axis part of a rotation: x and z dropped, deliberately left unnormalised.
glm::quat yawOnly(const glm::quat& rotation) {
  // The constructor takes w first, so w and y are the parts kept; a pure turn about the vertical
  // axis passes through unchanged.
  return glm::quat(rotation.w, 0.0f, rotation.y, 0.0f);
}

}  // namespace

void PlayerMove::onCreate() {
  _baseUnitComponent = _playerComponent.get();
  if (_playerComponent) {
    _playerAnimationEvent = _playerComponent->GetComponentFromItem<PlayerAnimationEvent>();
    _playerControl = _playerComponent->GetComponentFromItem<PlayerControl>();
  }
  _characterController = entity().getComponent<engine::CapsuleMover>();
  // Without an animation relay there is no model, and OnRotateToTarget does nothing.
  if (_playerAnimationEvent) _model = &_playerAnimationEvent->transform();
}

void PlayerMove::onStart() {
  Move::onStart();
  // Read once, after the base has started: later changes to speedRotate() do not reach the turn
  // towards a target.
  _speedRotateToTarget = speedRotate() * 0.5f;
  Position = transform().position();
}

void PlayerMove::update() {
  // Placements by others (revival, ship, portal) count as well as the hero's own steps.
  Position = transform().position();
}

void PlayerMove::onEnable() {
  if (_playerControl) {
    _playerControl->onJoystick.subscribe(this, &PlayerMove::OnJoystick);
    _playerControl->onRotate.subscribe(this, &PlayerMove::OnRotate);
    _playerControl->onRotateToTarget.subscribe(this, &PlayerMove::OnRotateToTarget);
  }
  if (_playerComponent) _playerComponent->onState.subscribe(this, &PlayerMove::OnState);
  EventManager::OnBoost.subscribe(this, &PlayerMove::OnBoost);
}

void PlayerMove::onDisable() {
  if (_playerControl) {
    _playerControl->onJoystick.unsubscribe(this, &PlayerMove::OnJoystick);
    _playerControl->onRotate.unsubscribe(this, &PlayerMove::OnRotate);
    _playerControl->onRotateToTarget.unsubscribe(this, &PlayerMove::OnRotateToTarget);
  }
  if (_playerComponent) _playerComponent->onState.unsubscribe(this, &PlayerMove::OnState);
  EventManager::OnBoost.unsubscribe(this, &PlayerMove::OnBoost);
  // Its timer ends with the deactivation; the extra speed must not stay for good.
  if (_isBoost) EndSpeedBoost();
}

// Tells whether the hero may move, not whether he is moving: an idle hero gives true.
bool PlayerMove::isMoving() const {
  if (!enabled() || !_playerComponent) return false;
  const TypeState state = _playerComponent->typeState();
  return state != TypeState::disable && state != TypeState::die;
}

void PlayerMove::OnJoystick(glm::vec3 direction) {
  // This also rules out a missing player component, which the lines below use without a check.
  if (!isMoving()) return;
  if (engine::math::approxEqual(direction, glm::vec3(0.0f))) {
    _playerComponent->ChangeState(TypeState::idle);
    SetRun(false);
    return;
  }
  _playerComponent->ChangeState(TypeState::move);
  SetRun(true);
  if (_playerAnimationEvent) _playerAnimationEvent->SetFloatSpeed(_speedRunName, _speedRunAnim);

  const float dt = time().deltaTime();
  // At a speed of 5 and a frame of 0.02 seconds the step is 0.1, so a direction of 1 along x moves
  // the hero 0.1.
  const float step = speedForward() * dt;
  // Gravity is scaled by the step as well, so it only pulls while the stick is pushed.
  if (_characterController) {
    _characterController->move(
        glm::vec3(direction.x * step, (direction.y - _gravity * dt) * step, direction.z * step));
  }
  // Refreshed at once, so that code running later in the frame does not read the place before the
  // step.
  Position = transform().position();
}

void PlayerMove::OnRotate(glm::vec3 direction) {
  const glm::quat goal = engine::math::lookRotation(direction);
  transform().setRotation(engine::math::rotateTowards(transform().rotation(), goal,
                                                      speedRotate() * time().deltaTime()));
}

void PlayerMove::OnRotateToTarget(glm::vec3 point) {
  if (!_model) return;
  // A zero point means no target: the model then turns back to the way the entity faces.
  const glm::quat goal = engine::math::approxEqual(point, glm::vec3(0.0f))
                             ? yawOnly(transform().rotation())
                             : yawOnly(engine::math::lookRotation(point - _model->position()));
  _model->setRotation(engine::math::rotateTowards(_model->rotation(), goal,
                                                  _speedRotateToTarget * time().deltaTime()));
}

void PlayerMove::OnState(TypeState typeState) {
  switch (typeState) {
    case TypeState::disable:
    case TypeState::die:
      // OnJoystick returns early in these states and would leave the run animation on.
      SetRun(false);
      break;
    case TypeState::revival:
      // The tutorial hero rides the ship; only the open world sends him back to his start point.
      if (_levelManager != nullptr && _levelManager->data().isTutorial && _playerComponent) {
        const Player::Data& data = _playerComponent->data();
        transform().setPosition(glm::vec3(data.posX, data.posY, data.posZ));
        transform().setRotation(
            engine::math::fromEuler(glm::vec3(data.rotX, data.rotY, data.rotZ)));
      }
      break;
    default:
      break;
  }
}

void PlayerMove::SetRun(bool isRun) {
  if (_playerAnimationEvent) _playerAnimationEvent->SetBool(_runName, isRun);
}

void PlayerMove::OnBoost(const Boost::Data& data) {
  // A boost picked up while one runs is ignored, so it neither stacks nor extends the time.
  if (_isBoost) return;
  startRoutine(SpeedBoost(data.multiplication, data.cooldown));
}

engine::Routine PlayerMove::SpeedBoost(float multiplication, float cooldown) {
  _isBoost = true;
  // With a speed of 10 and a multiplication of 2 this adds 10 * 0.4 = 4, making 14; a
  // multiplication of 5 doubles the speed.
  _boostAdded = speedForward() * (multiplication / 5.0f);
  setSpeedForward(speedForward() + _boostAdded);
  co_await engine::WaitSeconds{cooldown};
  EndSpeedBoost();
}

void PlayerMove::EndSpeedBoost() {
  // Taking off the stored amount, rather than dividing, keeps any other speed change made during
  // the boost.
  setSpeedForward(speedForward() - _boostAdded);
  _boostAdded = 0.0f;
  _isBoost = false;
}
