/*
 * Sets the time scale outright, so one Resume ends several Stops.
 */
#include "game/core/time_manager.hpp"

#include "engine/core/runtime.hpp"

void TimeManager::Stop() {
  world().runtime().time().setTimeScale(0.0f);
}

void TimeManager::Resume() {
  world().runtime().time().setTimeScale(1.0f);
}
