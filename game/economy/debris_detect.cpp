/*
 * Changes a piece's main to die when the piece's volume enters an entity that has a BoxDetect.
 */
#include "game/economy/debris_detect.hpp"

#include "engine/core/entity.hpp"
#include "engine/physics/collider.hpp"
#include "game/economy/box_detect.hpp"

void DebrisDetect::onTriggerEnter(engine::Collider& other) {
  if (!_derbisMain || other.entity().getComponent<BoxDetect>() == nullptr) return;
  _derbisMain->ChangeState(TypeState::die);
}
