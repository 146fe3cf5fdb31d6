/*
 * Runs a pool of tween records addressed by index and generation. Creating a tween fills a slot
 * and appends an entry to a creation-order list; the frame step walks that list, waits out delays,
 * captures start values, eases and writes to the targets. Releasing a slot raises its generation,
 * which turns old handles and list entries stale at once, while the entries themselves are erased
 * after the walk. Record references last only until the pool grows, so completion copies what it
 * needs before running a callback.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/guarded.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

using State = TweenRecord::State;

TweenManager::TweenManager(World&) {
  records_.reserve(kReservedTweens);
  free_.reserve(kReservedTweens);
  order_.reserve(kReservedTweens);
}

Tween TweenManager::add(Object& target, const TweenChannel& channel, glm::vec4 end,
                        float duration) {
  const std::uint32_t index = allocate();
  TweenRecord& r = records_[index];
  r.target = &target;
  r.channel = channel;
  r.end = end;
  r.duration = std::max(duration, 0.0f);
  r.state = State::playing;
  order_.push_back({index, r.generation});
  return Tween(*this, {index, r.generation});
}

Tween TweenManager::addOscillation(Object& target, const TweenChannel& channel,
                                   const Oscillation& shape, float duration) {
  // The end value is a placeholder: a punch or shake is computed as an offset from start and
  // finishes on start.
  Tween made = add(target, channel, glm::vec4(0.0f), duration);
  TweenRecord& r = records_[made.handle().index];
  r.oscillates = true;
  r.oscillation = shape;
  return made;
}

void TweenManager::giveStart(TweenHandle handle, glm::vec4 start) {
  if (TweenRecord* r = find(handle)) {
    r->start = start;
    // Makes advance() skip the read, which a write-only channel could not serve.
    r->startGiven = true;
  }
}

std::uint32_t TweenManager::allocate() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    // Free slots can't outnumber records, so with this capacity release() can push without
    // allocating.
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
    if (order_.capacity() < records_.capacity()) order_.reserve(records_.capacity());
  }
  TweenRecord& r = records_[index];
  // The generation outlives the reset; otherwise a handle to the slot's former tween could match
  // the new one.
  const std::uint32_t generation = r.generation;
  r = TweenRecord{};
  r.generation = generation;
  ++live_;
  return index;
}

void TweenManager::release(std::uint32_t index) {
  TweenRecord& r = records_[index];
  if (r.state == State::free) return;
  r.state = State::free;
  r.target = nullptr;
  r.callbackOwner = nullptr;
  r.onComplete = {};
  // Generation 0 means no tween, so a wrapped counter skips it.
  if (++r.generation == 0) r.generation = 1;
  free_.push_back(index);
  --live_;
  released_ = true;
}

TweenRecord* TweenManager::find(TweenHandle handle) {
  if (handle.generation == 0 || handle.index >= records_.size()) return nullptr;
  TweenRecord& r = records_[handle.index];
  return r.generation == handle.generation && r.state != State::free ? &r : nullptr;
}

const TweenRecord* TweenManager::find(TweenHandle handle) const {
  return const_cast<TweenManager*>(this)->find(handle);
}

bool TweenManager::playing(TweenHandle handle) const {
  const TweenRecord* r = find(handle);
  return r != nullptr && r->state == State::playing;
}

bool TweenManager::completed(TweenHandle handle) const {
  const TweenRecord* r = find(handle);
  return r != nullptr && r->state == State::completed;
}

bool TweenManager::shaking(const Object& target) const {
  for (const Entry& entry : order_) {
    const TweenRecord& r = records_[entry.index];
    if (r.generation == entry.generation && r.state == State::playing && r.oscillates &&
        r.oscillation.kind == Oscillation::Kind::shake && r.target.get() == &target) {
      return true;
    }
  }
  return false;
}

void TweenManager::tweens(World& world) {
  const Time& time = world.time();
  const float scaled = time.deltaTime();
  const float unscaled = time.unscaledDeltaTime();
  // Tweens made from here on (by completion callbacks) wait for the next frame.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because a completion callback may add tweens and reallocate the list.
    const Entry entry = order_[i];
    const TweenRecord& r = records_[entry.index];
    // Also skips a tween that an earlier callback in this same walk killed or rewound.
    if (r.generation != entry.generation || r.state != State::playing) continue;
    advance(entry.index, r.unscaled ? unscaled : scaled);
  }
  if (released_) compact();
}

void TweenManager::advance(std::uint32_t index, float seconds) {
  TweenRecord& r = records_[index];
  Object* target = r.target.get();
  if (target == nullptr) {
    release(index);
    return;
  }
  if (r.delayLeft > 0.0f) {
    // With 0.010 s of delay left and a 0.016 s frame, this reaches -0.006 and the tween moves by
    // 0.006 s.
    r.delayLeft -= seconds;
    if (r.delayLeft > 0.0f) return;
    // What the frame had left after the delay moves the tween already.
    seconds = -r.delayLeft;
    r.delayLeft = 0.0f;
  }
  if (!r.captured) {
    if (!r.startGiven) r.start = r.channel.read(*target);
    r.captured = true;
  }
  // Zero length is handled apart, since the loop below would never end for an endless tween and
  // progress would divide by zero.
  if (r.duration <= 0.0f) {
    if (r.loops < 0) {
      r.channel.write(*target, r.end);
      return;
    }
    // Counts the skipped loops as played so that finish() sees the right direction: two yoyo loops
    // give 1, which is odd, and end on the start value.
    r.loopsDone = static_cast<std::uint32_t>(r.loops - 1);
    finish(index);
    return;
  }
  r.elapsed += seconds;
  // A long frame can span several loops: at 0.5 s per loop, an elapsed 1.2 s on an endless tween
  // counts two loops and leaves 0.2 s.
  while (r.elapsed >= r.duration) {
    if (r.loops >= 0 && r.loopsDone + 1 >= static_cast<std::uint32_t>(r.loops)) {
      finish(index);
      return;
    }
    r.elapsed -= r.duration;
    ++r.loopsDone;
  }
  const float progress = r.elapsed / r.duration;
  // Yoyo runs back on odd counts. The progress is mirrored before easing, so the way back retraces
  // the same curve.
  const bool backwards = r.loopMode == LoopMode::yoyo && r.loopsDone % 2 == 1;
  r.channel.write(*target, valueAt(r, evaluate(r.ease, backwards ? 1.0f - progress : progress)));
}

glm::vec4 TweenManager::valueAt(const TweenRecord& r, float eased) {
  if (r.oscillates) {
    return applyOffset(r.channel.type(), r.start,
                       oscillationOffset(r.oscillation, r.duration, eased));
  }
  return interpolate(r.channel.type(), r.start, r.end, eased);
}

void TweenManager::finish(std::uint32_t index) {
  TweenRecord& r = records_[index];
  const bool endsBackwards = r.loopMode == LoopMode::yoyo && r.loopsDone % 2 == 1;
  // Written outright so that the last value is exact whatever the ease and the frame times did.
  r.channel.write(*r.target.get(), r.oscillates || endsBackwards ? r.start : r.end);
  r.state = State::completed;
  r.elapsed = r.duration;

  // Copied first, because release() clears the callback and its owner in the record.
  const TweenCallback callback = r.onComplete;
  const bool owned = r.ownedCallback;
  const Ref<Component> owner = r.callbackOwner;
  // Released before the callback runs, so there the handle already reads as dead; a kept tween
  // reads as completed and may be restarted from it.
  if (!r.keep) release(index);
  // `r` may move from here on: the callback is free to make tweens.
  if (!callback) return;
  if (owned) {
    if (Component* alive = owner.get()) guarded(*alive, "tween completion", callback);
    return;
  }
  try {
    callback();
  } catch (const std::exception& e) {
    log::error("tween completion: {}", e.what());
  } catch (...) {
    log::error("tween completion: unknown exception");
  }
}

void TweenManager::rewindRecord(std::uint32_t index) {
  TweenRecord& r = records_[index];
  // Without a captured start the tween has not written anything, so there is nothing to put back.
  if (r.captured) {
    if (Object* target = r.target.get()) r.channel.write(*target, r.start);
  }
  if (!r.keep) {
    release(index);
    return;
  }
  r.state = State::stopped;
  r.elapsed = 0.0f;
  r.loopsDone = 0;
  r.delayLeft = r.delay;
}

void TweenManager::kill(TweenHandle handle) {
  if (find(handle) != nullptr) release(handle.index);
}

void TweenManager::rewind(TweenHandle handle) {
  if (find(handle) != nullptr) rewindRecord(handle.index);
}

// Works from any live state. The captured flag stays set, so the start is not read again; a tween
// still in its first delay reads it when that ends.
void TweenManager::restart(TweenHandle handle) {
  TweenRecord* r = find(handle);
  if (r == nullptr) return;
  if (r->captured) {
    if (Object* target = r->target.get()) r->channel.write(*target, r->start);
  }
  r->state = State::playing;
  r->elapsed = 0.0f;
  r->loopsDone = 0;
  r->delayLeft = r->delay;
}

void TweenManager::killAll(const Object& target) {
  for (const Entry& entry : order_) {
    const TweenRecord& r = records_[entry.index];
    if (r.generation == entry.generation && r.state != State::free && r.target.get() == &target) {
      // Releasing leaves the list untouched, so the iteration stays valid.
      release(entry.index);
    }
  }
}

void TweenManager::rewindAll(const Object& target) {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const TweenRecord& r = records_[it->index];
    if (r.generation == it->generation && r.state != State::free && r.target.get() == &target) {
      rewindRecord(it->index);
    }
  }
}

void TweenManager::compact() {
  // The generation test also drops entries whose slot already holds a newer tween. Erasing keeps
  // the rest in creation order, which rewindAll() relies on.
  std::erase_if(order_, [this](const Entry& entry) {
    const TweenRecord& r = records_[entry.index];
    return r.generation != entry.generation || r.state == State::free;
  });
  released_ = false;
}

}  // namespace engine
