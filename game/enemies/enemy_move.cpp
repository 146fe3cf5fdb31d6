/*
 * Steers the enemy through its navigation agent. lateUpdate() lets MoveToTarget() choose between
 * Chase() and ReturnToPost(), and both write the agent's speed and goal, the animation flags and
 * the enemy's state. They also leave _targetForRotation and _isStartPoint behind, from which
 * RotateToTarget() turns the model in every frame between decisions. The target comes from outside
 * through UpdateTarget() and is kept until the next call or the end of the death animation.
 */
#include "game/enemies/enemy_move.hpp"

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/enemies/enemy_zone_detect.hpp"

// The hero the knock-back pushes away from stands where his movement says.
#include "game/player/player_move.hpp"

void EnemyMove::onCreate() {
  // The concrete kind must have filled _enemyComponent before this step, as the base and the
  // lookups below depend on it.
  _resourceComponent = _enemyComponent;
  GameResourceComponent::Move::onCreate();
  if (_enemyComponent == nullptr) return;
  _enemyHealth = _enemyComponent->GetComponentFromItem<EnemyHealth>();
  _enemyZoneDetect = _enemyComponent->GetComponentFromItem<EnemyZoneDetect>();
  _enemyAnimationEvent = _enemyComponent->GetComponentFromItem<EnemyAnimationEvent>();
  _navMeshAgent = _enemyComponent->entity().getComponent<engine::NavMeshAgent>();
}

void EnemyMove::onStart() {
  GameResourceComponent::Move::onStart();
  // Without a config the field defaults stay in force: stopping distance and jump distance 0,
  // animation speeds 1.
  if (const EnemyConfigSO* config =
          _enemyComponent != nullptr ? _enemyComponent->enemyConfigSO() : nullptr) {
    _speedRunAnim = config->speedRunAnim;
    _speedWalkeAnim = config->speedWalkAnim;
    setStoppingDistance(config->stoppingDistance);
    _jumpDistance = config->jumpDistance;
  }
  // The code turns the enemy itself.
  if (_navMeshAgent) {
    _navMeshAgent->speed = speedForward();
    // The agent's own stopping distance is a fixed 1 unit. The config's distance is a separate
    // value that Chase() compares by itself.
    _navMeshAgent->stoppingDistance = kAgentStoppingDistance;
    _navMeshAgent->acceleration = kAgentAcceleration;
    _navMeshAgent->angularSpeed = 0.0f;
  }
  _navMeshPath.clear();
}

void EnemyMove::onEnable() {
  if (_enemyZoneDetect != nullptr) {
    _enemyZoneDetect->onDetectTarget.subscribe(this, &EnemyMove::UpdateTarget);
  }
  if (_enemyAnimationEvent != nullptr) {
    _enemyAnimationEvent->onEndDeath.subscribe(this, &EnemyMove::OnEndDeath);
  }
  if (_enemyHealth != nullptr) _enemyHealth->onTakeDamage.subscribe(this, &EnemyMove::OnTakeDamage);
  if (_enemyComponent != nullptr) {
    // The object subscribed to is remembered, so onDisable() unsubscribes from that same one even
    // if _enemyComponent has changed since.
    subscribedMain_ = _enemyComponent;
    subscribedMain_->onState.subscribe(this, &EnemyMove::OnState);
  }
}

void EnemyMove::onDisable() {
  if (_enemyZoneDetect != nullptr) {
    _enemyZoneDetect->onDetectTarget.unsubscribe(this, &EnemyMove::UpdateTarget);
  }
  if (_enemyAnimationEvent != nullptr) {
    _enemyAnimationEvent->onEndDeath.unsubscribe(this, &EnemyMove::OnEndDeath);
  }
  if (_enemyHealth != nullptr) {
    _enemyHealth->onTakeDamage.unsubscribe(this, &EnemyMove::OnTakeDamage);
  }
  if (subscribedMain_ != nullptr) {
    subscribedMain_->onState.unsubscribe(this, &EnemyMove::OnState);
    subscribedMain_ = nullptr;
  }
  // A sleeping enemy stands: the agent must not walk on without its decisions.
  StopAgent(true);
}

bool EnemyMove::isMoving() const {
  if (!enabled() || _enemyComponent == nullptr) return false;
  const TypeState state = _enemyComponent->typeState();
  return state != TypeState::attack && state != TypeState::disable && state != TypeState::die;
}

void EnemyMove::UpdateTarget(BaseUnitComponent::Main* target) {
  _targetUnit = target;
}

void EnemyMove::SetAnimBool(const char* name, bool value) {
  if (_enemyAnimationEvent != nullptr) _enemyAnimationEvent->SetBool(name, value);
}

void EnemyMove::SetAnimFloat(const char* name, float value) {
  if (_enemyAnimationEvent != nullptr) _enemyAnimationEvent->SetFloatSpeed(name, value);
}

void EnemyMove::StopAgent(bool stopped) {
  if (_navMeshAgent) _navMeshAgent->isStopped = stopped;
}

void EnemyMove::lateUpdate() {
  if (_isJumping) {
    Jump();
    return;
  }
  if (isMoving()) {
    MoveToTarget();
  } else {
    SetAnimBool(_walkName, false);
    SetAnimBool(_runName, false);
    StopAgent(true);
  }
  // Turning goes on while the enemy attacks, but no decisions are made then, so it turns toward
  // the point chosen by the last one.
  RotateToTarget(_targetForRotation);
}

// The decision runs every _cooldownCheck seconds, not every frame.
void EnemyMove::MoveToTarget() {
  // Time counts only in frames where the enemy may move. The counter restarts from zero and drops
  // the excess: 0.49 s plus a frame of 0.03 s triggers a decision, and the extra 0.02 s is lost.
  _countCooldownCheck += time().deltaTime();
  if (_countCooldownCheck < _cooldownCheck) return;
  _countCooldownCheck = 0.0f;
  BaseUnitComponent::Main* target = _targetUnit.get();
  if (target != nullptr) {
    const glm::vec3 goal = target->transform().position();
    // A target without a complete path is no target: the enemy walks home.
    if (world().system<engine::NavigationWorld>().findPath(transform().position(), goal,
                                                           _navMeshPath)) {
      // The path found serves here only as the yes or no; the agent is given the goal and not this
      // path.
      Chase(goal);
      return;
    }
  }
  ReturnToPost();
}

// _enemyComponent is used without a test here and in Chase(), because lateUpdate() comes this way
// only after isMoving(), which is false without it.
void EnemyMove::ReturnToPost() {
  _isPathToTarget = false;
  if (_navMeshAgent) {
    _navMeshAgent->speed = speedBackward();
    _navMeshAgent->setDestination(startPos());
  }
  _targetForRotation = startPos();
  SetAnimBool(_runName, false);
  // The radius of 2 must stay above the agent's own stopping distance of 1, or the agent could
  // halt by itself outside the post and the walk would never end in idle. From 5 units away the
  // enemy walks until the first decision that finds it within 2.
  if (glm::distance(transform().position(), startPos()) > kHomeDistance) {
    _enemyComponent->ChangeState(TypeState::move);
    SetAnimBool(_walkName, true);
    SetAnimFloat(_speedWalkName, _speedWalkeAnim);
    StopAgent(false);
    _isStartPoint = false;
  } else {
    _enemyComponent->ChangeState(TypeState::idle);
    SetAnimBool(_walkName, false);
    StopAgent(true);
    // From here on RotateToTarget() turns the enemy back to startRot() and ignores the direction
    // to the post.
    _isStartPoint = true;
  }
}

// Within stopping distance the state is left as it is: the attack takes over.
void EnemyMove::Chase(glm::vec3 target) {
  _isPathToTarget = true;
  if (_navMeshAgent) {
    // Chasing and returning share one agent, so both set the speed again at each decision;
    // otherwise the chase would go on at the walking speed.
    _navMeshAgent->speed = speedForward();
    _navMeshAgent->setDestination(target);
  }
  _targetForRotation = target;
  SetAnimBool(_walkName, false);
  // With a stopping distance of 3 the enemy runs at 3.5 units and stands at exactly 3.
  if (glm::distance(transform().position(), target) > stoppingDistance()) {
    _enemyComponent->ChangeState(TypeState::move);
    SetAnimBool(_runName, true);
    SetAnimFloat(_speedRunName, _speedRunAnim);
    StopAgent(false);
  } else {
    SetAnimBool(_runName, false);
    StopAgent(true);
  }
  _isStartPoint = false;
}

// A turn about the vertical only; below the dead zone the enemy does not turn, except back to
// the way it stood at its post.
void EnemyMove::RotateToTarget(glm::vec3 point) {
  const engine::Transform& main =
      _enemyComponent != nullptr && _enemyComponent->mainTransform() != nullptr
          ? *_enemyComponent->mainTransform()
          : transform();
  // Clearing x and z keeps just the part of the rotation about the vertical, so a target standing
  // higher or lower does not tilt the enemy. The direction is measured from the main transform,
  // while the turn is applied to this component's own.
  glm::quat look = engine::math::lookRotation(point - main.position());
  look.x = 0.0f;
  look.z = 0.0f;
  const glm::quat current = transform().rotation();
  _isRotate = engine::math::quatAngle(look, current) >= kTurnDeadZone;
  // Scaling by frame time keeps the turning rate independent of the frame rate: a speed of 180
  // over 0.02 s allows a step of 3.6.
  const float step = speedRotate() * time().deltaTime();
  // An enemy standing as it stood at its post is left alone: touching its transform would make
  // physics sync its colliders again every step.
  if (_isStartPoint) {
    if (engine::math::quatAngle(current, startRot()) > 0.0f) {
      transform().setRotation(engine::math::rotateTowards(current, startRot(), step));
    }
  } else if (_isRotate) {
    transform().setRotation(engine::math::rotateTowards(current, look, step));
  }
}

void EnemyMove::OnState(TypeState typeState) {
  // Replaces whatever goal the agent still had, so a revived enemy does not set off toward an old
  // one.
  if (typeState == TypeState::revival && _navMeshAgent) _navMeshAgent->setDestination(startPos());
}

void EnemyMove::OnEndDeath() {
  // The target has to be dropped here: the zone's search at revival raises no event for a hero
  // behind a barrier, so an old target would survive it and be chased again.
  _targetUnit = nullptr;
  _isJumping = false;
  _isPathToTarget = false;
  _countCooldownMove = 0.0f;
  SetAnimBool(_walkName, false);
  SetAnimBool(_runName, false);
  if (_navMeshAgent) _navMeshAgent->setDestination(startPos());
}

void EnemyMove::OnTakeDamage() {
  const glm::vec3 position = transform().position();
  const glm::vec3 away = position - PlayerMove::Position;
  const float length = glm::length(away);
  // Practically on the hero's spot there is no direction, and dividing by a length near zero would
  // spoil the point, so the push becomes zero. The height is dropped after normalising, which
  // shortens the push: an offset of (3, 4, 0) has length 5, so x is 0.6 and a jump distance of 2
  // moves the point 1.2 units.
  const glm::vec3 direction = length < 1e-5f ? glm::vec3(0.0f) : away / length;
  _jumpPos = position + glm::vec3(direction.x, 0.0f, direction.z) * _jumpDistance;
  _jumpPos.y = position.y;
  _countCooldownMove = 0.0f;
}

// The knock-back, dormant: nothing sets _isJumping.
void EnemyMove::Jump() {
  if (glm::distance(transform().position(), _jumpPos) > kJumpArrival) {
    if (_navMeshAgent) {
      _navMeshAgent->speed = kJumpSpeedFactor * speedForward();
      _navMeshAgent->setDestination(_jumpPos);
      _navMeshAgent->isStopped = false;
    }
    return;
  }
  _countCooldownMove += time().deltaTime();
  if (_countCooldownMove < _cooldownMove) return;
  glm::vec3 position = transform().position();
  position.y = startPos().y;
  transform().setPosition(position);
  _isJumping = false;
  _countCooldownMove = 0.0f;
}
