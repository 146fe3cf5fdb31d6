/*
 * Translates between an enumeration's number and its listed name by walking the table in order.
 * Writing falls back to the plain number when no entry matches; reading takes a string or a
 * number, accepts listed values only, and otherwise reports the choices and leaves `value` as it
 * was.
 */
#include "engine/animation/named_enum_codec.hpp"

#include <string>

#include "engine/content/codec.hpp"

namespace engine::named_enum_detail {

namespace {

std::string choices(std::span<const NumberName> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += '"';
    text += names[i].name;
    text += '"';
  }
  return text;
}

}  // namespace

void write(std::span<const NumberName> names, int value, Json& json) {
  for (const NumberName& entry : names) {
    // The first match wins: if two names share a number, the earlier is written, though read
    // accepts both.
    if (entry.value == value) {
      json = std::string(entry.name);
      return;
    }
  }
  Codec<int>::write(value, json);
}

bool read(std::span<const NumberName> names, const Json& json, int& value, ReadContext& context) {
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    for (const NumberName& entry : names) {
      if (entry.name == text) {
        value = entry.value;
        return true;
      }
    }
    context.problem("expected one of " + choices(names) + ", found \"" + text + "\"");
    return false;
  }
  if (json.is_number()) {
    int number = 0;
    // Codec<int> has already reported a misfit such as 1.5; 2.0 passes as 2.
    if (!Codec<int>::read(json, number, context)) return false;
    for (const NumberName& entry : names) {
      if (entry.value == number) {
        value = entry.value;
        return true;
      }
    }
    context.problem("expected one of " + choices(names) + ", found " + json.dump());
    return false;
  }
  context.problem("expected one of " + choices(names) + ", found " + json.dump());
  return false;
}

}  // namespace engine::named_enum_detail
