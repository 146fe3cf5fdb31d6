/*
 * Takes the game through one frame at a time: the clock advances, owed fixed steps are run, and
 * the world then goes through its phases from input to deferred destruction, with the hooks called
 * in between. loadWorld just leaves a name in pendingWorld_, which swapWorld picks up after the
 * last phase, or at the start of a frame when there is no world yet.
 */
#include "engine/core/runtime.hpp"

#include "engine/core/log.hpp"

namespace engine {

Runtime::Runtime(WorldSource& source, Services services) : source_(&source), services_(services) {}

Runtime::~Runtime() {
  if (world_) world_->teardown(World::Unload::everything);
  if (onPersist) onPersist();
}

void Runtime::loadWorld(std::string name) {
  if (!source_->has(name)) {
    log::error("There is no world named '{}'", name);
    return;
  }
  pendingWorld_ = std::move(name);
}

void Runtime::frame(float unscaledSeconds) {
  if (!world_ && pendingWorld_) swapWorld();
  time_.beginFrame(unscaledSeconds);
  if (!world_) return;
  World& w = *world_;
  // With the default step of 0.02, a scaled frame of 0.05 runs two steps here and leaves 0.01
  // owed.
  while (time_.takeFixedStep()) {
    time_.enterFixedStep();
    w.fixedStep();
    time_.leaveFixedStep();
  }
  if (onInput) onInput(w);
  w.input();
  w.flushStarts();
  w.update();
  w.resumeRoutines();
  w.tweens();
  w.animation();
  w.lateUpdate();
  w.afterLateUpdate();
  if (onRender) onRender(w);
  w.resumeEndOfFrame();
  w.flushDestroyed();
  if (onFrameEnd) onFrameEnd(w);
  if (pendingWorld_) swapWorld();
}

void Runtime::swapWorld() {
  const std::string name = std::move(*pendingWorld_);
  // Cleared before any hook runs, so a loadWorld call made during the swap is kept for the next
  // one.
  pendingWorld_.reset();
  std::unique_ptr<World> previous = std::move(world_);
  std::vector<std::unique_ptr<Entity>> kept;
  std::vector<World::Rejoin> rejoins;
  if (previous) {
    kept = previous->teardown();
    rejoins = previous->takeRejoins();
  }
  world_ = std::make_unique<World>(time_, name, this);
  // Kept entities go on with their routines and delayed calls.
  if (previous) world_->scheduler().takeOver(previous->scheduler());
  const bool unloaded = previous != nullptr;
  // The old world goes after the takeover, because its scheduler destroys the routines it still
  // holds.
  previous.reset();
  if (unloaded && onPersist) onPersist();
  source_->build(name, *world_);
  if (onWorldBuilt) onWorldBuilt(*world_);
  world_->start();
  world_->adopt(std::move(kept), std::move(rejoins));
  log::info("World '{}' loaded", name);
  if (onWorldStarted) onWorldStarted(*world_);
}

void Runtime::appPause(bool paused) {
  if (world_) world_->notifyAppPause(paused);
  if (paused && onPersist) onPersist();
}

void Runtime::appFocus(bool focused) {
  if (world_) world_->notifyAppFocus(focused);
  if (!focused && onPersist) onPersist();
}

}  // namespace engine
