#pragma once
// The live components of one kind in a world, in the creation order of their entities, so the
// front end walks them without searching the world and "the first one" means the same every run.
#include <algorithm>
#include <vector>

#include "engine/core/entity.hpp"

namespace engine {

template <class T>
class LiveList {
 public:
  // Adding twice is harmless: a component may be picked up by a sweep and by its own enable hook.
  void add(T& item) {
    if (contains(item)) return;
    const auto serial = item.entity().serial();
    const auto at =
        std::upper_bound(items_.begin(), items_.end(), serial,
                         [](auto s, const T* other) { return s < other->entity().serial(); });
    items_.insert(at, &item);
  }
  void remove(T& item) { std::erase(items_, &item); }
  bool contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), &item) != items_.end();
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
