#pragma once
// The numbers an enumeration may take in content and save files. An enumeration declares them by
// specialising EnumRange in its own header, beside its definition:
//
//   template <> struct engine::EnumRange<Colour> : engine::EnumRangeFromZeroTo<Colour::Nothing> {};
//
// The codec then refuses any other number; an enumeration without a declared range takes any
// number of its underlying type.
#include <concepts>
#include <type_traits>

namespace engine {

template <class E>
struct EnumRange {};

// Values first..last, every one of them a member.
template <auto Last>
requires std::is_enum_v<decltype(Last)>
struct EnumRangeFromZeroTo {
  static constexpr auto first = static_cast<decltype(Last)>(0);
  static constexpr auto last = Last;
};

template <class E>
concept HasEnumRange = std::is_enum_v<E> && requires {
  { EnumRange<E>::first } -> std::convertible_to<E>;
  { EnumRange<E>::last } -> std::convertible_to<E>;
};

}  // namespace engine
