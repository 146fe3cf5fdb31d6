/*
 * Walks the tradesman to the target given by UpdateTarget(). Each frame spent in the move state
 * runs MoveToTarget(), which steers the navigation agent until he is near enough, then switches
 * him to disable, stops the agent and clears the target.
 */
#include "game/world/tradesman_move.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "game/world/tradesman_animation_event.hpp"
#include "game/world/tradesman_main.hpp"

void TradesmanMove::onCreate() {
  _baseUnitComponent = _tradesmanComponent.get();
  if (_tradesmanComponent) {
    _tradesmanAnimationEvent = _tradesmanComponent->GetComponentFromItem<TradesmanAnimationEvent>();
  }
  _navMeshAgent = entity().getComponent<engine::NavMeshAgent>();
  // The agent stays off until UpdateTarget() gives it somewhere to go.
  if (_navMeshAgent) _navMeshAgent->setEnabled(false);
}

void TradesmanMove::onStart() {
  BaseUnitComponent::Move::onStart();
  if (!_navMeshAgent) return;
  _navMeshAgent->speed = speedForward();
  _navMeshAgent->acceleration = kAcceleration;
  _navMeshAgent->angularSpeed = speedRotate();
}

bool TradesmanMove::isMoving() const {
  return enabled() && _tradesmanComponent && _tradesmanComponent->typeState() == TypeState::move;
}

void TradesmanMove::update() {
  if (isMoving()) MoveToTarget();
}

void TradesmanMove::UpdateTarget(engine::Transform* target) {
  _targetUnit = target;
  if (_navMeshAgent) _navMeshAgent->setEnabled(true);
}

void TradesmanMove::MoveToTarget() {
  if (!_targetUnit || !_tradesmanComponent) return;
  const glm::vec3 goal = _targetUnit->position();
  // The post stands still: plan once, not every frame.
  if (_navMeshAgent && (!_navMeshAgent->hasPath() || _navMeshAgent->destination() != goal)) {
    // Plans again when the agent has no path or the goal has moved.
    _navMeshAgent->setDestination(goal);
  }
  if (glm::distance(transform().position(), goal) > kArrivalDistance) {
    _tradesmanComponent->ChangeState(TypeState::move);
    if (_tradesmanAnimationEvent) _tradesmanAnimationEvent->SetBool(_runName, true);
    if (_navMeshAgent) _navMeshAgent->isStopped = false;
    return;
  }
  // Taken before the change to disable, whose handler in TradesmanMain sets him onto the post;
  // measured afterwards, the difference would be zero.
  const glm::vec3 direction = goal - transform().position();
  _tradesmanComponent->ChangeState(TypeState::disable);
  if (_tradesmanAnimationEvent) _tradesmanAnimationEvent->SetBool(_runName, false);
  RotateToTarget(direction);
  if (_navMeshAgent) _navMeshAgent->isStopped = true;
  _targetUnit = nullptr;
}

void TradesmanMove::RotateToTarget(glm::vec3 direction) {
  glm::quat look = engine::math::lookRotation(direction);
  // Dropping x and z leaves the turn about the vertical, so a higher or lower goal does not tilt
  // him.
  look.x = 0.0f;
  look.z = 0.0f;
  const glm::quat current = transform().rotation();
  // Being 8 degrees off is left alone; at 30 degrees off, with 180 degrees a second and a 0.02
  // second frame, one call turns him 3.6 degrees.
  if (engine::math::quatAngle(current, look) < kTurnDeadZone) return;
  transform().setRotation(
      engine::math::rotateTowards(current, look, speedRotate() * time().deltaTime()));
}
