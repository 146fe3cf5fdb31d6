#pragma once
// The game's static events by name. Besides the hub's slots, a few events live in their own
// classes; traces and scenario files name those after their class. Like the hub, none of them is
// cleared by a world load, so every subscriber removes its own handlers.
#include "engine/ui/floating_joystick.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/enemies/robber_animation_event.hpp"

// Calls visit(name, event) for every hub slot in declaration order, then for the other static
// events that traces follow and scenarios raise.
template <class Visit>
void forEachHubEvent(Visit&& visit) {
  EventManager::forEachSlot(visit);
  visit("FloatingJoystick.OnTap", engine::FloatingJoystick::OnTap);
  visit("RobberAnimationEvent.OnTakePrincess", RobberAnimationEvent::OnTakePrincess);
  visit("RobberAnimationEvent.OnEndTakePrincess", RobberAnimationEvent::OnEndTakePrincess);
}

// Every static event of the game: the hub events, then the save notice, which traces record as
// saves of their own rather than as hub events.
template <class Visit>
void forEachStaticEvent(Visit&& visit) {
  forEachHubEvent(visit);
  visit("SaveDataManagar.OnSaved", SaveDataManagar::OnSaved);
}
