/*
 * Keeps the health of a resource unit in step with its main's state. `setHealth` turns a value of
 * 0 or below into a change to `die`, and the main's later `revival` comes back through `OnState`,
 * which refills the health and so updates the listeners of `onHealth`.
 */
#include "game/economy/game_resource_health.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace GameResourceComponent {

namespace {

// Whole numbers for the health bar; what does not fit, or is no number, shows as 0 or the edge.
float whole(float value) {
  if (!std::isfinite(value)) return 0.0f;
  return std::trunc(value);
}

}  // namespace

void Health::onCreate() {
  _baseUnitComponent = gameResourceComponent_;
  _randomVector.emplace(world().runtime().random());
}

void Health::onEnable() {
  if (gameResourceComponent_ == nullptr) return;
  // Remembered so that `onDisable` unsubscribes from this same main even if
  // `setGameResourceComponent` has since set another.
  subscribedMain_ = gameResourceComponent_;
  subscribedMain_->onState.subscribe(this, &Health::OnState);
}

void Health::onDisable() {
  if (subscribedMain_ == nullptr) return;
  subscribedMain_->onState.unsubscribe(this, &Health::OnState);
  subscribedMain_ = nullptr;
}

bool Health::isLifing() const {
  return gameResourceComponent_ == nullptr || gameResourceComponent_->typeState() != TypeState::die;
}

void Health::setHealth(float value) {
  if (!enabled()) return;
  // NaN fails this comparison, so it takes the dying branch too.
  if (value > 0.0f) {
    _health = std::fmin(value, maxHealth());
  } else {
    _health = 0.0f;
    if (gameResourceComponent_ != nullptr) gameResourceComponent_->ChangeState(TypeState::die);
  }
  onHealth.raise(whole(_health), whole(maxHealth()));
}

void Health::OnState(TypeState typeState) {
  if (typeState != TypeState::revival) return;
  // The maximum is set first, because `setHealth` caps the refill at it.
  if (const BaseObjectConfigSO* config = gameResourceComponent_ != nullptr
                                             ? gameResourceComponent_->baseUnitConfigSO()
                                             : nullptr) {
    setMaxHealth(static_cast<float>(config->maxHealth));
  }
  setHealth(maxHealth());
}

}  // namespace GameResourceComponent
