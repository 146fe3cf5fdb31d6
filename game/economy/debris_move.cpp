/*
 * Flies a piece in two stages: along the points of an arc, then straight at _endPoint until it is
 * within 0.5 units, where its main changes to die. UpdateTarget only stores the targets; onEnable
 * starts the flight that reads them, and update spins the piece meanwhile. Steps are measured in
 * unscaled time, the spin in game time.
 */
#include "game/economy/debris_move.hpp"

#include <glm/geometric.hpp>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace {
// Compared with squared distances, so it stands for 0.00001 units.
constexpr float kArrived = 1e-10f;
constexpr float kPickupDistance = 0.5f;
constexpr float kDirectArcHeight = 2.0f;
constexpr float kPathSmooth = 5.0f;

}  // namespace

void DebrisMove::onCreate() {
  DynamicGUIComponent::Move::onCreate();
  if (const DebrisMain* main = _imageDynamicComponent.get(); main && main->debrisConfigSO()) {
    _animationCurve = &main->debrisConfigSO()->animationCurveMove;
  }
}

void DebrisMove::UpdateTarget(const glm::vec3& jumpToPoint, const glm::vec3& endPoint,
                              bool isBezier) {
  _jumpToPoint = jumpToPoint;
  _endPoint = endPoint;
  _isBezier = isBezier;
}

void DebrisMove::onEnable() {
  // A pooled piece is enabled again for a later throw; an earlier flight left running would move
  // the same transform as the new one.
  stopRoutine(flight_);
  const float r = world().runtime().random().range(-1.0f, 1.0f);
  // One random value serves all three axes, so pieces differ in how fast and which way they turn;
  // near 0 a piece hardly spins.
  _directionRotate = glm::vec3(r);
  flight_ = startRoutine(Flight());
}

void DebrisMove::update() {
  transform().rotate(_directionRotate * speedRotate() * time().deltaTime());
}

// The piece's main is looked up again after every wait, never kept across one: it may be gone.
engine::Routine DebrisMove::Flight() {
  const DebrisMain* first = _imageDynamicComponent.get();
  if (first == nullptr || first->debrisConfigSO() == nullptr) co_return;
  const float jumpHeight = first->debrisConfigSO()->jumpHeight;
  // The start position and the targets are read only after this wait, which leaves the thrower
  // time to set them on a piece already enabled.
  co_await engine::WaitSeconds{0.1f};

  engine::Transform& t = transform();
  // A direct flight arcs all the way to the end point. Otherwise the arc leads to the jump point,
  // and the second loop covers the rest.
  if (_isBezier) {
    _jumpDestination.SearhPathToTarget(t.position(), _endPoint, kPathSmooth, kDirectArcHeight,
                                       path_);
  } else {
    _jumpDestination.SearhPathToTarget(t.position(), _jumpToPoint, kPathSmooth, jumpHeight, path_);
  }
  std::size_t index = 0;
  while (index < path_.size()) {
    if (engine::math::sqrDistance(t.position(), _endPoint) < kArrived) break;
    if (engine::math::sqrDistance(t.position(), path_[index]) < kArrived) {
      ++index;
      // Moves on to the next point without a wait, so a point already reached costs no frame.
      continue;
    }
    const float factor = _animationCurve != nullptr
                             ? _animationCurve->evaluate(static_cast<float>(time().time()))
                             : 1.0f;
    const float step = factor * speedForward() * time().unscaledDeltaTime();
    t.setPosition(engine::math::moveTowards(t.position(), path_[index], step));
    DebrisMain* main = _imageDynamicComponent.get();
    if (main == nullptr) co_return;
    main->ChangeState(TypeState::move);
    co_await engine::NextFrame{};
  }

  while (true) {
    DebrisMain* main = _imageDynamicComponent.get();
    if (main == nullptr) co_return;
    // Tested before the step, so a piece whose arc ended at the end point finishes without another
    // move.
    if (glm::distance(t.position(), _endPoint) <= kPickupDistance) {
      main->ChangeState(TypeState::die);
      // The flight stops right here because DebrisMain's Die puts the piece back in its pool.
      co_return;
    }
    t.setPosition(engine::math::moveTowards(t.position(), _endPoint,
                                            speedBackward() * time().unscaledDeltaTime()));
    main->ChangeState(TypeState::move);
    co_await engine::NextFrame{};
  }
}
