/*
 * Turns the hero's entry into the volume into the tradesman's idle state, which
 * TradesmanMain::OnState() answers by sending him to his shop.
 */
#include "game/world/tradesman_detect.hpp"

#include <string>

#include "engine/core/entity.hpp"
#include "game/core/event_manager.hpp"
#include "game/world/tradesman_main.hpp"

// The tradesman answers the hero's own detection volume.
#include "game/player/player_detect.hpp"

BaseUnitComponent::Main* TradesmanDetect::baseUnitComponent() const {
  return _tradesmanComponent.get();
}

void TradesmanDetect::onCreate() {
  if (auto* collider = entity().getComponent<engine::Collider>()) collider->setTrigger(true);
}

void TradesmanDetect::onTriggerEnter(engine::Collider& other) {
  if (!_tradesmanComponent || other.entity().getComponent<PlayerDetect>() == nullptr) return;
  if (!_tradesmanComponent->IsDetect()) return;
  // Tested before the state change below: once he has left Nothing, a later entry no longer raises
  // the quest events.
  if (_tradesmanComponent->typeState() == TypeState::Nothing) {
    EventManager::OnQuestTradesman.raise();
    EventManager::OnQuest.raise(TypeQuest::tradesman, std::string());
  }
  _tradesmanComponent->ChangeState(TypeState::idle);
}
