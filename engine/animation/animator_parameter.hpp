#pragma once
// One parameter of an animation state machine: a bool, float, int or trigger that game code sets
// by name and transitions read.
#include <string>
#include <tuple>

#include "engine/animation/named_enum_codec.hpp"
#include "engine/content/fields.hpp"

namespace engine {

enum class AnimatorParameterType : int { boolean = 0, floating = 1, integer = 2, trigger = 3 };

inline constexpr EnumName<AnimatorParameterType> kAnimatorParameterTypeNames[] = {
    {"bool", AnimatorParameterType::boolean},
    {"float", AnimatorParameterType::floating},
    {"int", AnimatorParameterType::integer},
    {"trigger", AnimatorParameterType::trigger},
};

template <>
struct Codec<AnimatorParameterType>
    : NamedEnumCodec<AnimatorParameterType, kAnimatorParameterTypeNames> {};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::boolean;
  // Bools and triggers as 0/1, ints as whole numbers. In a controller: the starting value.
  float value = 0.0f;

  static constexpr auto fields() {
    return std::tuple{field("name", &AnimatorParameter::name),
                      field("type", &AnimatorParameter::type),
                      field("value", &AnimatorParameter::value)};
  }
};

}  // namespace engine
