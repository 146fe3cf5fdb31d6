#pragma once
// Enumerations that animation content writes by name ("trigger", "greater", "localRotation"),
// since a controller full of bare numbers cannot be read or reviewed. The number is still
// accepted, so older files and the generic enum form keep loading.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/codec.hpp"

namespace engine {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E, const auto& Names>
struct NamedEnumCodec {
  using Underlying = std::underlying_type_t<E>;

  static void write(const E& value, Json& json) {
    for (const EnumName<E>& entry : Names) {
      if (entry.value == value) {
        json = std::string(entry.name);
        return;
      }
    }
    Codec<Underlying>::write(static_cast<Underlying>(value), json);
  }

  static bool read(const Json& json, E& value, ReadContext& context) {
    if (json.is_string()) {
      const auto& text = json.get_ref<const std::string&>();
      for (const EnumName<E>& entry : Names) {
        if (entry.name == text) {
          value = entry.value;
          return true;
        }
      }
      context.problem("expected one of " + choices() + ", found \"" + text + "\"");
      return false;
    }
    if (json.is_number()) {
      Underlying number{};
      if (!Codec<Underlying>::read(json, number, context)) return false;
      for (const EnumName<E>& entry : Names) {
        if (static_cast<Underlying>(entry.value) == number) {
          value = entry.value;
          return true;
        }
      }
      context.problem("expected one of " + choices() + ", found " + json.dump());
      return false;
    }
    context.problem("expected one of " + choices() + ", found " + json.dump());
    return false;
  }

 private:
  static std::string choices() {
    std::string text;
    for (std::size_t i = 0; i < std::size(Names); ++i) {
      if (i > 0) text += ", ";
      text += '"';
      text += Names[i].name;
      text += '"';
    }
    return text;
  }
};

}  // namespace engine
