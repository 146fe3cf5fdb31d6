/*
 * Chained setters that edit a tween's record in the manager's pool. Each looks the record up again
 * through the handle, so a pool that has grown does no harm, and on a released tween it changes
 * nothing yet still returns the chain.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/tween/tween_manager.hpp"

namespace engine {

TweenRecord* Tween::record() const {
  return manager_->find(handle_);
}

Tween& Tween::ease(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

Tween& Tween::delay(float seconds) {
  if (TweenRecord* r = record()) {
    r->delay = std::max(seconds, 0.0f);
    // Once the start is captured, a new delay leaves the current wait alone and counts from the
    // next rewind or restart.
    if (!r->captured) r->delayLeft = r->delay;
  }
  return *this;
}

Tween& Tween::loops(int count, LoopMode mode) {
  if (TweenRecord* r = record()) {
    // Zero becomes one play, since advance() and finish() work from loops - 1.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopMode = mode;
  }
  return *this;
}

Tween& Tween::unscaled(bool on) {
  if (TweenRecord* r = record()) r->unscaled = on;
  return *this;
}

Tween& Tween::keepAfterCompletion(bool on) {
  if (TweenRecord* r = record()) r->keep = on;
  return *this;
}

Tween& Tween::seed(std::uint32_t seed) {
  if (TweenRecord* r = record()) r->oscillation.seed = seed;
  return *this;
}

Tween& Tween::onComplete(TweenCallback callback) {
  if (TweenRecord* r = record()) {
    r->onComplete = callback;
    // Drops an owner set by an earlier call.
    r->ownedCallback = false;
    r->callbackOwner = nullptr;
  }
  return *this;
}

Tween& Tween::onComplete(Component& owner, TweenCallback callback) {
  if (TweenRecord* r = record()) {
    r->onComplete = callback;
    r->ownedCallback = true;
    r->callbackOwner = &owner;
  }
  return *this;
}

}  // namespace engine
