/*
 * Passes the clip's shake call on to the game-wide event.
 */
#include "game/world/location_animation_event.hpp"

#include "game/core/event_manager.hpp"

void LocationAnimationEvent::ShakeCamera() {
  EventManager::OnShakeCameraInLocation.raise();
}
