/*
 * Drives two motions on two transforms: a routine carries the crystal's own transform along a
 * computed path, while update bobs and spins the child model in local space, so the two can
 * overlap without fighting. onStart must run first to read the config, find the model and draw
 * random float and spin rates. A new jump replaces the running one, and the crystal's state goes
 * to move during the jump and to idle after it.
 */
#include "game/economy/rare_crystal_move.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/economy/rare_crystal_visual.hpp"

namespace {
// Compared with squared distances, so a point counts as reached within 0.00001 units.
constexpr float kArrived = 1e-10f;
// The model heads down once it is this close under its upper point, and up again at this height.
constexpr float kTurnBelowTop = 0.3f;
constexpr float kTurnAtBottom = 0.5f;
constexpr float kMinLevitationSpeed = 0.1f;
constexpr float kMinRotateSpeed = 1.0f;

}  // namespace

void RareCrystalMove::onCreate() {
  _baseUnitComponent = _rareCrystalComponent.get();
}

void RareCrystalMove::onStart() {
  RareCrystalMain* crystal = _rareCrystalComponent.get();
  const RareCrystalConfigSO* config = crystal != nullptr ? crystal->rareCrystalConfigSO() : nullptr;
  if (config != nullptr) {
    _smooth = config->smooth;
    _height = config->height;
  }
  if (crystal != nullptr) {
    if (auto* visual = crystal->GetComponentFromItem<RareCrystalVisual>()) {
      _model = &visual->transform();
    }
  }
  if (_model && config != nullptr) {
    // The upper point is measured from the model's local position at start, before update has
    // moved it.
    _levitationUpV = _model->localPosition() + glm::vec3(0.0f, config->levitaionHeight, 0.0f);
  }
  if (config != nullptr) {
    engine::Random& random = world().runtime().random();
    // Each crystal draws its own rates, so crystals lying side by side do not bob and spin in
    // step.
    _levitationSpeed = random.range(kMinLevitationSpeed, config->levitaionSpeed);
    _rotateSpeed = random.range(kMinRotateSpeed, config->rotateSpeed);
  }
  BaseUnitComponent::Move::onStart();
  // A point given while the crystal was inactive started no routine, so nothing else would bring
  // the crystal to idle.
  if (_jumpDestination != glm::vec3(0.0f) && crystal != nullptr) {
    crystal->ChangeState(TypeState::idle);
  }
}

void RareCrystalMove::UpdateJumpToTarget(const glm::vec3& jumpToPoint) {
  _jumpDestination = jumpToPoint;
  // Only one jump may run at a time: two would pull the same transform about and share path_.
  stopRoutine(jump_);
  // A routine asked for while the crystal is parked or not yet shown would never run.
  if (!isActiveAndEnabled()) return;
  jump_ = startRoutine(Jump());
}

engine::Routine RareCrystalMove::Jump() {
  RareCrystalMain* crystal = _rareCrystalComponent.get();
  co_await engine::EndOfFrame{};
  if (crystal != nullptr) crystal->ChangeState(TypeState::move);
  engine::Transform& t = transform();
  // Computed after the wait above, from where the crystal stands by then; _smooth and _height are
  // 0 until onStart has read them from the config.
  _calculateJump.SearhPathToTarget(t.position(), _jumpDestination, _smooth, _height, path_);
  std::size_t index = 0;
  while (index < path_.size()) {
    if (engine::math::sqrDistance(t.position(), _jumpDestination) < kArrived) break;
    if (engine::math::sqrDistance(t.position(), path_[index]) < kArrived) {
      // Moves on to the next point without waiting a frame, so no frame is lost at a path point.
      ++index;
      continue;
    }
    t.setPosition(engine::math::moveTowards(t.position(), path_[index],
                                            speedForward() * time().unscaledDeltaTime()));
    co_await engine::NextFrame{};
  }
  co_await engine::EndOfFrame{};
  if (crystal != nullptr) crystal->ChangeState(TypeState::idle);
  // Zero means that no jump is pending, so the point is cleared once it has been used.
  _jumpDestination = glm::vec3(0.0f);
}

void RareCrystalMove::update() {
  engine::Transform* model = _model.get();
  if (model == nullptr) return;
  const float deltaTime = time().unscaledDeltaTime();
  if (_isMove) Levitate(*model, deltaTime);
  if (_isRotate) model->rotate(glm::vec3(0.0f, 0.0f, _rotateSpeed * deltaTime));
}

void RareCrystalMove::Levitate(engine::Transform& model, float deltaTime) {
  const float y = model.localPosition().y;
  // Between the two turning heights the direction stays as it was. With an upper point at 1.5 the
  // model turns down above 1.2 and up again at 0.5 or lower.
  if (y > _levitationUpV.y - kTurnBelowTop) {
    _isLevitationUp = false;
  } else if (y <= kTurnAtBottom) {
    _isLevitationUp = true;
  }
  const glm::vec3 goal = _isLevitationUp ? _levitationUpV : glm::vec3(0.0f);
  // Each frame covers a share of the remaining way, so the model slows near its goal and would
  // hardly reach it; that is why it turns short of both ends. A rate of 1.5 and a frame of 0.02 s
  // give 3 percent. The clamp keeps a long frame from overshooting.
  const float fraction = std::clamp(_levitationSpeed * deltaTime, 0.0f, 1.0f);
  model.setLocalPosition(model.localPosition() + (goal - model.localPosition()) * fraction);
}
