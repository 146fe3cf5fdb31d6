/*
 * Puts the linked boost into its die state when a collider whose entity carries a PlayerDetect
 * enters; other colliders are ignored.
 */
#include "game/player/boost_detect.hpp"

#include "engine/physics/collider.hpp"
#include "game/player/boost_main.hpp"
#include "game/player/player_detect.hpp"

BaseUnitComponent::Main* BoostDetect::baseUnitComponent() const {
  return _boostComponent.get();
}

void BoostDetect::onTriggerEnter(engine::Collider& other) {
  if (!_boostComponent || other.entity().getComponent<PlayerDetect>() == nullptr) return;
  _boostComponent->ChangeState(TypeState::die);
}
