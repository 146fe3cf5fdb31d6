/*
 * Holds the parts of the JSON codecs that need no member type: tracking where a read is, wording
 * its problems, converting floats and noting world names for later. A reader keeps a PointerStep
 * alive while it handles a member or element, so problems reported meanwhile carry that place.
 * Each step cuts the shared pointer back to its earlier length, so steps must end in reverse
 * order.
 */
#include "engine/content/codec.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/content/pending_reference.hpp"
#include "engine/core/type_name.hpp"

namespace engine {

PointerStep::PointerStep(ReadContext& context, std::string_view member)
    : context_(context), previousLength_(context.pointer.size()) {
  // "~" and "/" would be read as pointer syntax, so member names escape them.
  context_.pointer += '/';
  // A member named a/b~c adds /a~1b~0c.
  for (const char c : member) {
    if (c == '~') {
      context_.pointer += "~0";
    } else if (c == '/') {
      context_.pointer += "~1";
    } else {
      context_.pointer += c;
    }
  }
}

PointerStep::PointerStep(ReadContext& context, std::size_t index)
    : context_(context), previousLength_(context.pointer.size()) {
  context_.pointer += '/';
  context_.pointer += std::to_string(index);
}

namespace codec_detail {

std::string_view kindOf(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "boolean";
    // The parser stores 5 as unsigned and -5 as signed; both are integers to the reader of a
    // message.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer";
    case Json::value_t::number_float:
      return "number";
    case Json::value_t::string:
      return "string";
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    case Json::value_t::binary:
      return "binary";
    case Json::value_t::discarded:
      break;
  }
  return "nothing";
}

void reportMismatch(ReadContext& context, std::string_view expected, const Json& found) {
  std::string message = "expected ";
  message += expected;
  message += ", found ";
  message += kindOf(found);
  // The kind alone would not explain a misfit such as "expected integer, found number 1.5".
  if (found.is_number()) {
    message += ' ';
    message += found.dump();
  }
  context.problem(message);
}

void reportOutOfRange(ReadContext& context, std::string_view expected, const Json& found) {
  std::string message = "expected ";
  message += expected;
  message += ", found ";
  message += found.dump();
  context.problem(message);
}

void reportEnumOutOfRange(ReadContext& context, const std::type_info& type, std::int64_t first,
                          std::int64_t last, const Json& found) {
  reportOutOfRange(context,
                   detail::demangle(type.name()) + " from " + std::to_string(first) + " to " +
                       std::to_string(last),
                   found);
}

double floatForJson(float value) {
  char text[32];
  // For 0.1f this yields the text 0.1, which parses to the double 0.1 and narrows back to the same
  // float.
  const auto written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc{}) return value;
  double shortest = 0.0;
  const auto parsed = std::from_chars(text, written.ptr, shortest);
  if (parsed.ec != std::errc{} || static_cast<float>(shortest) != value) return value;
  return shortest;
}

bool narrowToFloat(double number, float& value) {
  constexpr double largest = std::numeric_limits<float>::max();
  // Up to half a step (2^103) above the largest float still rounds down to it.
  constexpr double roundsToInfinity = largest + 0x1p103;
  // At exactly half a step the tie rounds to infinity, hence >= and not >.
  if (std::abs(number) >= roundsToInfinity) return false;
  // Casting a double beyond the largest float is undefined, so it is first pulled back to the
  // value rounding would give.
  value = static_cast<float>(std::clamp(number, -largest, largest));
  return true;
}

void reportUnlistedMember(ReadContext& context, std::string_view name, MemberRole role) {
  // Makes the problem point at the member itself, not at the object holding it.
  PointerStep step(context, name);
  context.problem(role == MemberRole::injected ? "member is filled at run time and cannot be set"
                                               : "unknown member");
}

// fromJson calls this only after the name was read into its field, so a misfit leaves no pending
// entry.
void noteWorldName(const std::string& name, ReadContext& context) {
  if (context.references == nullptr || name.empty()) return;
  PendingReference pending;
  pending.kind = ReferenceKind::worldName;
  pending.name = name;
  pending.pointer = context.pointer;
  context.references->push_back(std::move(pending));
}

}  // namespace codec_detail

}  // namespace engine
