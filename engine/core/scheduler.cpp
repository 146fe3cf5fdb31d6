/*
 * Keeps coroutines in slots and resumes them when their wait is over. A started routine runs at
 * once to its first wait; step then records in the slot what it waits for, and resumeFrame or
 * resumeEndOfFrame steps it again when that falls due. Stopping marks a slot, but the slot stays
 * in the vector until compact runs at depth 0, so indices hold while resumed code starts or stops
 * others. Delayed calls follow the same scheme with a cancelled mark.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/component_type.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/guarded.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
// Float frame times summed in double can land a hair short of the wait.
constexpr double kTimeSlack = 1e-6;

// Slots and calls are only erased at depth 0: resumed code may start or stop others meanwhile.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace

Scheduler::~Scheduler() {
  for (Slot& slot : slots_) {
    if (slot.handle) slot.handle.destroy();
  }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  Slot slot;
  slot.id = nextId_++;
  slot.owner = &owner;
  slot.handle = handle;
  slot.frame = time_->frameCount();
  slots_.push_back(std::move(slot));
  ++owner.unstoppedRoutines_;
  // The id is read before step, since the routine may start others and the vector may move.
  const RoutineHandle result{slots_.back().id};
  step(slots_.size() - 1);
  if (depth_ == 0) compact();
  return result;
}

void Scheduler::step(std::size_t index) {
  Routine::Handle handle = slots_[index].handle;
  slots_[index].running = true;
  {
    DepthGuard guard(depth_);
    handle.resume();
  }
  // The vector may have grown while the routine ran; index again.
  Slot& slot = slots_[index];
  slot.running = false;
  if (slot.stopped || handle.done()) {
    finish(slot);
    return;
  }
  WaitRequest& wait = handle.promise().wait;
  slot.kind = wait.kind;
  // Waits count from the moment of suspension: a wait of 0.5 seconds begun at game time 2.0 falls
  // due at 2.5.
  slot.frame = time_->frameCount();
  if (wait.kind == WaitKind::seconds) slot.resumeAt = time_->time() + wait.seconds;
  if (wait.kind == WaitKind::unscaledSeconds) {
    slot.resumeAt = time_->unscaledTime() + wait.seconds;
  }
}

void Scheduler::markStopped(Slot& slot) {
  if (slot.stopped) return;
  slot.stopped = true;
  --slot.owner->unstoppedRoutines_;
}

// Reports the error a routine ended with by rethrowing it inside guarded, then destroys the
// coroutine. The error is copied first because it lives in the promise, which goes with the
// handle.
void Scheduler::finish(Slot& slot) {
  if (!slot.handle) return;
  if (auto error = slot.handle.promise().error) {
    guarded(*slot.owner, "routine", [&] { std::rethrow_exception(error); });
  }
  slot.handle.destroy();
  slot.handle = {};
  markStopped(slot);
}

void Scheduler::stop(RoutineHandle handle) {
  for (Slot& slot : slots_) {
    if (slot.id != handle.id || slot.stopped) continue;
    markStopped(slot);
    // A routine stopping itself is destroyed once it suspends.
    if (!slot.running) {
      slot.handle.destroy();
      slot.handle = {};
    }
    return;
  }
}

void Scheduler::stopAll(const Component& owner) {
  // The owner's count spares the scan of the slots when there is nothing to stop.
  if (owner.unstoppedRoutines_ == 0) return;
  for (Slot& slot : slots_) {
    if (slot.owner != &owner || slot.stopped) continue;
    markStopped(slot);
    if (!slot.running) {
      slot.handle.destroy();
      slot.handle = {};
    }
  }
}

bool Scheduler::running(RoutineHandle handle) const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [&](const Slot& s) { return s.id == handle.id && !s.stopped; });
}

std::size_t Scheduler::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

void Scheduler::addDelayedCall(Component& owner, std::string method, float seconds) {
  delayed_.push_back({&owner, std::move(method), time_->time() + seconds, false});
}

void Scheduler::forget(const Component& owner) {
  stopAll(owner);
  for (DelayedCall& call : delayed_) {
    if (call.owner == &owner) call.cancelled = true;
  }
}

// The frame test keeps a routine from resuming twice in one frame, even after a wait of 0 seconds.
// End-of-frame waits get false here, as resumeEndOfFrame picks them up by kind.
bool Scheduler::due(Slot& slot) {
  if (slot.stopped) return false;
  const bool laterFrame = time_->frameCount() > slot.frame;
  switch (slot.kind) {
    case WaitKind::nextFrame:
      return laterFrame;
    case WaitKind::seconds:
      return laterFrame && time_->time() + kTimeSlack >= slot.resumeAt;
    case WaitKind::unscaledSeconds:
      return laterFrame && time_->unscaledTime() + kTimeSlack >= slot.resumeAt;
    case WaitKind::until: {
      if (!laterFrame) return false;
      // The condition is the routine's own code: if it throws, that routine ends.
      bool met = false;
      // Cleared after the condition returns, so an exception that guarded absorbs still shows. met
      // then stays false and the destroyed routine is not stepped.
      bool threw = true;
      guarded(*slot.owner, "routine", [&] {
        const auto& condition = slot.handle.promise().wait.condition;
        met = !condition || condition();
        threw = false;
      });
      if (threw) {
        slot.handle.destroy();
        slot.handle = {};
        markStopped(slot);
      }
      return met;
    }
    case WaitKind::none:
      return laterFrame;
    case WaitKind::endOfFrame:
      return false;
  }
  return false;
}

void Scheduler::resumeFrame() {
  {
    DepthGuard guard(depth_);
    // The count is fixed up front: a routine started during this pass has already run to its first
    // wait and is looked at from the next frame on.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (due(slots_[i])) step(i);
    }
    const std::size_t calls = delayed_.size();
    for (std::size_t i = 0; i < calls; ++i) {
      if (delayed_[i].cancelled || time_->time() + kTimeSlack < delayed_[i].dueAt) continue;
      // Marked before the call so that it runs once. The name is copied because the method may add
      // calls and move the vector.
      delayed_[i].cancelled = true;
      Component* owner = delayed_[i].owner;
      const std::string method = delayed_[i].method;
      guarded(*owner, "delayed call", [&] {
        if (!owner->type().invoke(*owner, method)) {
          reportBadData(owner->describe(), "no method '{}' for the delayed call", method);
        }
      });
    }
  }
  compact();
}

void Scheduler::resumeEndOfFrame() {
  {
    DepthGuard guard(depth_);
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // There is no frame test: a routine that began this wait earlier in the frame resumes now,
      // while one that asks for it again in this loop has been passed and resumes next frame.
      if (!slots_[i].stopped && slots_[i].kind == WaitKind::endOfFrame) step(i);
    }
  }
  compact();
}

void Scheduler::takeOver(Scheduler& previous) {
  for (Slot& slot : previous.slots_) {
    if (slot.stopped || !slot.handle) continue;
    slots_.push_back(slot);
    // Emptying the old handle keeps the previous scheduler's destructor from destroying the
    // routine. The mark is set directly, not through markStopped, because the routine goes on and
    // its owner's count must stay.
    slot.handle = {};
    slot.stopped = true;
  }
  for (DelayedCall& call : previous.delayed_) {
    if (call.cancelled) continue;
    delayed_.push_back(std::move(call));
    call.cancelled = true;
  }
  nextId_ = std::max(nextId_, previous.nextId_);
}

void Scheduler::compact() {
  if (depth_ > 0) return;
  // A slot stopped while running still has its handle and stays until its step ends.
  std::erase_if(slots_, [](const Slot& s) { return s.stopped && !s.handle; });
  std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine
