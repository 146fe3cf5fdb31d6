#include "game/world/location_main.hpp"

#include "game/core/event_manager.hpp"
#include "game/world/location_animation_event.hpp"

void LocationMain::onCreate() {
  Main::onCreate();
  _locationAnimationEvent = GetComponentFromItem<LocationAnimationEvent>();
}

void LocationMain::onEnable() {
  Main::onEnable();
  if (_locationAnimationEvent) {
    _locationAnimationEvent->onEndAnimation.subscribe(this, &LocationMain::OnEndAnimation);
  }
}

void LocationMain::onDisable() {
  if (_locationAnimationEvent) {
    _locationAnimationEvent->onEndAnimation.unsubscribe(this, &LocationMain::OnEndAnimation);
  }
  Main::onDisable();
}

void LocationMain::OnEndAnimation() {
  ChangeState(TypeState::die);
  EventManager::OnEndAnimationInLocation.raise();
  if (_isSpawnPlayer) EventManager::OnSpawnPlayer.raise();
}
