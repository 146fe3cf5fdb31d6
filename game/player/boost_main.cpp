/*
 * Copies the authored values at start and, on death, announces them before destroying the entity.
 */
#include "game/player/boost_main.hpp"

#include "game/core/event_manager.hpp"

void BoostMain::onStart() {
  if (_boostConfigSO != nullptr) {
    _data = Boost::Data(_boostConfigSO->multiplication, _boostConfigSO->cooldown);
  }
}

void BoostMain::Die() {
  EventManager::OnBoost.raise(_data);
  Main::Die();
  entity().destroy();
}
