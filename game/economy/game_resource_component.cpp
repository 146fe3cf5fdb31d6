/*
 * Copies the configuration into a resource unit's own record and runs its return after death:
 * `Die` starts a routine that waits out the cooldown, switches to `revival` and shows the visual
 * again 0.2 seconds later.
 */
#include "game/economy/game_resource_component.hpp"

namespace GameResourceComponent {

void Main::onCreate() {
  setBaseUnitConfigSO(gameResourceConfigSO());
  BaseUnitComponent::Main::onCreate();
}

void Main::StartInit() {
  const GameResourceConfigSO* config = gameResourceConfigSO();
  if (config == nullptr) return;
  const GameResource::Data& authored = config->data();
  GameResource::Data& own = gameResourceData();
  // Copied field by field into the record the base points at, so fields that a derived record adds
  // keep their values.
  own.typeofObject = authored.typeofObject;
  own.typeofWeapon = authored.typeofWeapon;
  own.resourceName = authored.resourceName;
  own.icon = authored.icon;
  _cooldownAppearance = config->cooldownAppearance();
  ActiveDetectIcon(false);
}

void Main::ActiveDetectIcon(bool isActive) {
  if (_detectIcon) _detectIcon->setActive(isActive);
}

void Main::Die() {
  startRoutine(CooldownAppearance());
}

engine::Routine Main::CooldownAppearance() {
  co_await engine::WaitSeconds{_cooldownAppearance};
  setTypeState(TypeState::revival);
  ChangeState(TypeState::revival);
  co_await engine::WaitSeconds{0.2f};
  ActiveVisual(true);
}

}  // namespace GameResourceComponent
