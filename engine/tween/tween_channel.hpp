#pragma once
// How a tween reaches the value it animates: a getter and a setter bound to the target's type,
// kept inline (see SmallFunction) so binding one costs no allocation. Getters and setters may be
// member function pointers (&Image::color, &Image::setColor) or small lambdas taking the target.
#include <functional>
#include <glm/vec4.hpp>
#include <type_traits>

#include "engine/core/ref.hpp"
#include "engine/tween/small_function.hpp"
#include "engine/tween/tween_value.hpp"

namespace engine {

class TweenChannel {
 public:
  template <TweenValue T, class Target, class Get, class Set>
  static TweenChannel bind(Get get, Set set) {
    static_assert(std::is_base_of_v<Object, Target>, "tween targets are engine objects");
    using Traits = TweenValueTraits<T>;
    TweenChannel channel = writeOnly<T, Target>(set);
    channel.read_ = [get](Object& target) {
      return Traits::pack(static_cast<T>(std::invoke(get, static_cast<Target&>(target))));
    };
    return channel;
  }

  // For tweens that are given their start value instead of reading it.
  template <TweenValue T, class Target, class Set>
  static TweenChannel writeOnly(Set set) {
    static_assert(std::is_base_of_v<Object, Target>, "tween targets are engine objects");
    using Traits = TweenValueTraits<T>;
    TweenChannel channel;
    channel.type_ = Traits::type;
    channel.write_ = [set](Object& target, glm::vec4 value) {
      std::invoke(set, static_cast<Target&>(target), Traits::unpack(value));
    };
    return channel;
  }

  TweenValueType type() const { return type_; }
  bool readable() const { return static_cast<bool>(read_); }
  glm::vec4 read(Object& target) const { return read_(target); }
  void write(Object& target, glm::vec4 value) const { write_(target, value); }

 private:
  static constexpr std::size_t kAccessorSize = 32;

  SmallFunction<glm::vec4(Object&), kAccessorSize> read_;
  SmallFunction<void(Object&, glm::vec4), kAccessorSize> write_;
  TweenValueType type_ = TweenValueType::scalar;
};

}  // namespace engine
