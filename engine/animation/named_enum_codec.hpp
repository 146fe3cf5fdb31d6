#pragma once
// Enumerations that animation content writes by name ("trigger", "greater", "localRotation"),
// since a controller full of bare numbers cannot be read or reviewed. The number is still
// accepted, so older files and the generic enum form keep loading. The JSON work is done once,
// in the source file, on the enumeration's numbers.
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/content/codec_fwd.hpp"

namespace engine {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

namespace named_enum_detail {

struct NumberName {
  std::string_view name;
  int value = 0;
};

void write(std::span<const NumberName> names, int value, Json& json);
bool read(std::span<const NumberName> names, const Json& json, int& value, ReadContext& context);

}  // namespace named_enum_detail

template <class E, const auto& Names>
struct NamedEnumCodec {
  static_assert(std::is_same_v<std::underlying_type_t<E>, int>, "named enumerations are ints");

  static void write(const E& value, Json& json) {
    named_enum_detail::write(kNumbers, static_cast<int>(value), json);
  }

  static bool read(const Json& json, E& value, ReadContext& context) {
    int number = 0;
    if (!named_enum_detail::read(kNumbers, json, number, context)) return false;
    value = static_cast<E>(number);
    return true;
  }

 private:
  static constexpr auto kNumbers = [] {
    std::array<named_enum_detail::NumberName, std::size(Names)> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      numbers[i] = {Names[i].name, static_cast<int>(Names[i].value)};
    }
    return numbers;
  }();
};

}  // namespace engine
