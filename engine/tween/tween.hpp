#pragma once
// Set-up of a tween just made by the TweenManager, in one chained expression:
//
//   handle_ = tweens.scaleTo(transform(), glm::vec3(1.0f), 0.3f)
//                 .delay(0.4f)
//                 .unscaled()
//                 .onComplete(*this, [this] { opened(); });
//
// It converts to the TweenHandle the caller keeps for later controls.
#include <cstdint>

#include "engine/tween/ease.hpp"
#include "engine/tween/small_function.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {

class Component;
class TweenManager;
struct TweenRecord;

enum class LoopMode : std::uint8_t {
  restart,  // every loop runs from the start value to the end value
  yoyo,     // every other loop runs back
};

using TweenCallback = SmallFunction<void(), 32>;

class Tween {
 public:
  Tween& ease(Ease ease);
  // Seconds (on the tween's own clock) before it first moves; its start value is read then.
  Tween& delay(float seconds);
  // Plays `count` times in all; -1 loops for ever (and never completes). The delay is waited once.
  Tween& loops(int count, LoopMode mode = LoopMode::restart);
  // Runs on real time, also while the game is paused at time scale 0.
  Tween& unscaled(bool on = true);
  // Kept after completion for restart() instead of being released.
  Tween& keepAfterCompletion(bool on = true);
  // Shakes only: replaces the shake's own random seed.
  Tween& seed(std::uint32_t seed);
  // Called once per natural completion; never on kill or rewind. With an owner, the call is
  // dropped if the owner has been destroyed, and an exception is logged against it.
  Tween& onComplete(TweenCallback callback);
  Tween& onComplete(Component& owner, TweenCallback callback);

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // implicit: callers keep the handle

 private:
  friend class TweenManager;
  Tween(TweenManager& manager, TweenHandle handle) : manager_(&manager), handle_(handle) {}
  TweenRecord* record() const;

  TweenManager* manager_;
  TweenHandle handle_;
};

}  // namespace engine
