/*
 * Runs the unit's state machine and searches its parts. ChangeState is the entry point: it lets
 * Revival act first, then drops the request if the unit is still dead.
 */
#include "game/units/main.hpp"

namespace BaseUnitComponent {

engine::Component* Main::GetComponentFromItem(bool (*matches)(engine::Component*)) const {
  for (const auto& item : _scriptOnObjects) {
    // Empty entries in the list are skipped.
    if (!item) continue;
    for (const auto& c : item->components()) {
      if (matches(c.get())) return c.get();
    }
  }
  return nullptr;
}

void Main::onCreate() {
  mainTransform_ = &transform();
}

void Main::onEnable() {
  // Written directly first, because ChangeState alone would refuse to take a dead unit out of its
  // state.
  setTypeState(TypeState::Nothing);
  ChangeState(TypeState::Nothing);
}

void Main::ChangeState(TypeState typeofState) {
  Revival(typeofState);
  if (typeState() == TypeState::die) return;
  setTypeState(typeofState);
  onState.raise(typeofState);
  // Runs after the broadcast, so listeners hear of the death before Die() acts.
  if (typeofState == TypeState::die) Die();
}

void Main::Revival(TypeState state) {
  if (state != TypeState::revival) return;
  setTypeState(TypeState::revival);
  onState.raise(TypeState::revival);
}

void Main::ActiveVisual(bool isActive) {
  if (engine::Entity* model = entity().child(0)) model->setActive(isActive);
}

}  // namespace BaseUnitComponent
