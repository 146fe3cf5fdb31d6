/*
 * Turns a debris piece that enters the box's trigger into one TakeResource call, provided the box
 * is not dead and the piece has the same TypeDebris.
 */
#include "game/economy/box_detect.hpp"

#include "engine/core/entity.hpp"
#include "engine/physics/collider.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/debris_detect.hpp"

BaseUnitComponent::Main* BoxDetect::baseUnitComponent() const {
  return _boxMain.get();
}

BoxMain* BoxDetect::boxMain() const {
  return _boxMain.get();
}

bool BoxDetect::isDetect() const {
  return _boxMain && _boxMain->typeState() != TypeState::die;
}

void BoxDetect::onTriggerEnter(engine::Collider& other) {
  // The flag keeps the answer as of the latest contact, whatever touched the box.
  _isDetect = isDetect();
  if (!_isDetect) return;
  const DebrisDetect* piece = other.entity().getComponent<DebrisDetect>();
  if (piece == nullptr || piece->derbisMain() == nullptr) return;
  if (piece->derbisMain()->typeDebris() != _boxMain->typeDebris()) return;
  _boxMain->TakeResource();
}
