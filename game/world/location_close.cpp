/*
 * Hides a piece of scenery at the start and, when the camera arrives and the level manager
 * confirms the location, lifts the whole entity and lets it fall back. Arrivals are heard only
 * while the component is enabled, and _isActive limits it to one drop.
 */
#include "game/world/location_close.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/core/event_manager.hpp"
#include "game/world/location_main.hpp"

// Whether its location is open is the level manager's to say.
#include "game/level/level_manager.hpp"

namespace {

constexpr float kDropHeight = 100.0f;

}  // namespace

void LocationClose::onEnable() {
  EventManager::OnEndCameraMoveOnLocation.subscribe(this,
                                                    &LocationClose::OnEndCameraMoveOnLocation);
}

void LocationClose::onDisable() {
  EventManager::OnEndCameraMoveOnLocation.unsubscribe(this,
                                                      &LocationClose::OnEndCameraMoveOnLocation);
}

void LocationClose::onStart() {
  if (engine::Entity* piece = entity().child(0)) piece->setActive(false);
}

void LocationClose::OnEndCameraMoveOnLocation() {
  if (_isActive || _levelManager == nullptr || !_locationMain) return;
  // A location that is not open yet leaves _isActive false, so the next arrival checks again.
  if (!_levelManager->CheckLocation(_locationMain->locationName())) return;
  startRoutine(Drop());
  _isActive = true;
}

engine::Routine LocationClose::Drop() {
  co_await engine::EndOfFrame{};
  // The resting place must be read before the lift, since the fall ends there.
  const glm::vec3 base = transform().position();
  transform().setPosition(base + glm::vec3(0.0f, kDropHeight, 0.0f));
  // Shown only after the lift, so the piece does not appear at rest before falling.
  if (engine::Entity* piece = entity().child(0)) piece->setActive(true);
  while (!engine::math::approxEqual(transform().position(), base)) {
    transform().setPosition(
        engine::math::moveTowards(transform().position(), base, _moveSpeed * time().deltaTime()));
    co_await engine::NextFrame{};
  }
}
