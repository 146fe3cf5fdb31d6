#pragma once
// The take step the keyed pools share: the oldest parked piece of the key, else a fresh copy of
// the first template of that key.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "game/pools/parked_queue.hpp"

namespace pool_steps {

// `fresh` says whether the piece was just copied (not yet prepared by any earlier use).
template <class T, class Key, class KeyOf>
T* take(KeyedQueues<Key, T>& queues, const std::vector<engine::Ref<T>>& templates, Key key,
        KeyOf keyOf, engine::World& world, bool& fresh) {
  fresh = false;
  if (T* parked = queues.pop(key)) return parked;
  for (const auto& candidate : templates) {
    if (candidate && keyOf(*candidate) == key) {
      fresh = true;
      return copyOf(*candidate, world);
    }
  }
  return nullptr;
}

}  // namespace pool_steps
