/*
 * Turns a touch by an entity carrying PlayerDetect into a change of the crystal to the die state;
 * other colliders and an unset crystal reference are ignored.
 */
#include "game/economy/rare_crystal_detect.hpp"

#include "engine/core/entity.hpp"
#include "engine/physics/collider.hpp"
#include "game/economy/rare_crystal_main.hpp"

// Only the hero's own detection volume picks a crystal up.
#include "game/player/player_detect.hpp"

void RareCrystalDetect::onCreate() {
  _resourceComponent = _rareCrystalComponent.get();
}

void RareCrystalDetect::onTriggerEnter(engine::Collider& other) {
  if (!_rareCrystalComponent || other.entity().getComponent<PlayerDetect>() == nullptr) return;
  _rareCrystalComponent->ChangeState(TypeState::die);
}
