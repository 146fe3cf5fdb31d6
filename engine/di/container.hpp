#pragma once
// The world's dependency container: one shared instance per type, bound by the world's installers
// and injected into every component's `injected` fields before its creation hook.
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Instances are keyed by the pointer type (typeid of T* is always complete), so an injected field
// may name a class its header only declares.
class Container {
 public:
  template <class T>
  void bind(T* instance) {
    instances_[std::type_index(typeid(T*))] = instance;
  }
  template <class T>
  T* resolve() const {
    if constexpr (std::is_same_v<T, Container>) {
      return const_cast<Container*>(this);
    } else {
      auto it = instances_.find(std::type_index(typeid(T*)));
      return it == instances_.end() ? nullptr : static_cast<T*>(it->second);
    }
  }
  void clear() { instances_.clear(); }

 private:
  std::unordered_map<std::type_index, void*> instances_;
};

// A component that binds instances when its world starts, before anything is injected.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void installBindings(Container& container) = 0;
};

}  // namespace engine
