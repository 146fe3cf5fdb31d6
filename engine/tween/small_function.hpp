#pragma once
// A callable kept inside the object, never on the heap, so making and copying tweens allocates
// nothing. It takes what a callback usually captures (this, a few numbers or pointers, member
// function pointers); anything that needs a destructor, such as a std::string, is refused at
// compile time.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, SmallFunction> &&
           std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>)
      SmallFunction(F&& callable) {  // implicit, as a std::function is
    using Stored = std::decay_t<F>;
    static_assert(std::is_trivially_copyable_v<Stored> && std::is_trivially_destructible_v<Stored>,
                  "capture only plain values (this, numbers, pointers)");
    static_assert(sizeof(Stored) <= Capacity, "callable captures too much");
    static_assert(alignof(Stored) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
    call_ = [](const void* storage, Args... args) -> R {
      return std::invoke(*std::launder(static_cast<const Stored*>(storage)),
                         std::forward<Args>(args)...);
    };
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

 private:
  alignas(std::max_align_t) unsigned char storage_[Capacity] = {};
  R (*call_)(const void*, Args...) = nullptr;
};

}  // namespace engine
