#pragma once
// JSON <-> member values, driven by field lists. Records become objects with one member per
// authored field, in list order; injected fields are never read or written.
//
// Codec<T>::write reuses the JSON it is given: writing a value of the same shape again (same
// members, same lengths) allocates nothing, which keeps repeated saves off the heap.
// Codec<T>::read returns false only when the JSON did not fit and the value was left unchanged.
// Every problem, including those inside a record that was still read, goes to the ReadContext.
// Vectors, arrays and glm values are all or nothing: one bad element keeps the whole value.
//
// Other types get their codec by specialising Codec in their own header; the primary template is
// left undefined so a member without a codec fails to compile.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/codec_fwd.hpp"
#include "engine/content/enum_range.hpp"
#include "engine/content/fields.hpp"

namespace engine {

// Where a read is and where its problems go.
struct ReadContext {
  using ProblemSink = std::function<void(std::string_view pointer, std::string_view message)>;

  ProblemSink report;
  // Save files carry members of older or newer builds; authored content has no excuse.
  bool reportUnknownMembers = false;
  // Authored references are collected here and resolved once everything is parsed; null where
  // references cannot occur (save files).
  std::vector<struct PendingReference>* references = nullptr;
  std::string pointer;  // JSON pointer of the value being read; "" is the document itself

  void problem(std::string_view message) const {
    if (report) report(pointer, message);
  }
};

// Extends the context's pointer by one step for as long as it lives.
class PointerStep {
 public:
  PointerStep(ReadContext& context, std::string_view member);
  PointerStep(ReadContext& context, std::size_t index);
  ~PointerStep() { context_.pointer.resize(previousLength_); }
  PointerStep(const PointerStep&) = delete;
  PointerStep& operator=(const PointerStep&) = delete;

 private:
  ReadContext& context_;
  std::size_t previousLength_;
};

namespace codec_detail {

std::string_view kindOf(const Json& json);
void reportMismatch(ReadContext& context, std::string_view expected, const Json& found);
void reportOutOfRange(ReadContext& context, std::string_view expected, const Json& found);
// The double nearest the shortest decimal that reads back as `value`, so files show 0.1, not
// 0.100000001490116; falls back to the exact value when that would not round-trip.
// "expected TypeDebris from 0 to 5, found 99".
void reportEnumOutOfRange(ReadContext& context, const std::type_info& type, std::int64_t first,
                          std::int64_t last, const Json& found);
double floatForJson(float value);
// False for numbers that would round to infinity; narrowing those is undefined.
bool narrowToFloat(double number, float& value);

template <class T>
std::string rangeText() {
  return "integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
         std::to_string(std::numeric_limits<T>::max());
}

template <class T>
bool fitsInteger(const Json& json) {
  using Limits = std::numeric_limits<T>;
  if (json.is_number_unsigned()) {
    return json.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
  }
  if (json.is_number_integer()) {
    const auto number = json.get<std::int64_t>();
    if constexpr (Limits::is_signed) {
      return number >= static_cast<std::int64_t>(Limits::min()) &&
             number <= static_cast<std::int64_t>(Limits::max());
    } else {
      return number >= 0 && static_cast<std::uint64_t>(number) <= Limits::max();
    }
  }
  // A float: bounds are powers of two, exact as doubles, so the comparison cannot round.
  const double number = json.get<double>();
  const double upper = std::ldexp(1.0, Limits::digits);
  const double lower = Limits::is_signed ? -upper : 0.0;
  return number >= lower && number < upper;
}

template <class T>
bool readInteger(const Json& json, T& value, ReadContext& context) {
  if (!json.is_number()) {
    reportMismatch(context, "integer", json);
    return false;
  }
  if (json.is_number_float()) {
    const double number = json.get<double>();
    if (std::trunc(number) != number) {
      reportMismatch(context, "integer", json);
      return false;
    }
  }
  if (!fitsInteger<T>(json)) {
    reportOutOfRange(context, rangeText<T>(), json);
    return false;
  }
  if (json.is_number_unsigned()) {
    value = static_cast<T>(json.get<std::uint64_t>());
  } else if (json.is_number_integer()) {
    value = static_cast<T>(json.get<std::int64_t>());
  } else {
    value = static_cast<T>(json.get<double>());
  }
  return true;
}

// Reads a JSON array of exactly `count` items; the caller's value changes only when all fit.
template <class ReadItem>
bool readFixedArray(const Json& json, std::size_t count, ReadContext& context,
                    ReadItem&& readItem) {
  if (!json.is_array() || json.size() != count) {
    const std::string expected = "array of " + std::to_string(count);
    if (json.is_array()) {
      context.problem("expected " + expected + ", found array of " + std::to_string(json.size()));
    } else {
      reportMismatch(context, expected, json);
    }
    return false;
  }
  bool complete = true;
  for (std::size_t i = 0; i < count; ++i) {
    PointerStep step(context, i);
    complete = readItem(json[i], i) && complete;  // go on, so every bad item is reported
  }
  return complete;
}

// Makes `json` the string `text`, reusing the string it already holds.
inline void writeText(Json& json, std::string_view text) {
  if (json.is_string()) {
    json.get_ref<std::string&>().assign(text);
  } else {
    json = text;
  }
}

// Makes `json` an array of `count` items, keeping the array it already is, and writes each.
template <class WriteItem>
void writeItems(Json& json, std::size_t count, WriteItem writeItem) {
  if (!json.is_array()) json = Json::array();
  auto& items = json.get_ref<Json::array_t&>();
  items.resize(count);
  for (std::size_t i = 0; i < count; ++i) writeItem(i, items[i]);
}

}  // namespace codec_detail

template <>
struct Codec<bool> {
  static void write(const bool& value, Json& json) { json = value; }
  static bool read(const Json& json, bool& value, ReadContext& context) {
    if (!json.is_boolean()) {
      codec_detail::reportMismatch(context, "boolean", json);
      return false;
    }
    value = json.get<bool>();
    return true;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void write(const T& value, Json& json) {
    if constexpr (std::is_signed_v<T>) {
      json = static_cast<std::int64_t>(value);
    } else {
      json = static_cast<std::uint64_t>(value);
    }
  }
  static bool read(const Json& json, T& value, ReadContext& context) {
    return codec_detail::readInteger(json, value, context);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void write(const T& value, Json& json) {
    if constexpr (std::is_same_v<T, float>) {
      json = codec_detail::floatForJson(value);
    } else {
      json = static_cast<double>(value);
    }
  }
  static bool read(const Json& json, T& value, ReadContext& context) {
    if (!json.is_number()) {
      codec_detail::reportMismatch(context, "number", json);
      return false;
    }
    const double number = json.get<double>();
    if constexpr (std::is_same_v<T, float>) {
      if (!codec_detail::narrowToFloat(number, value)) {
        codec_detail::reportOutOfRange(context, "number within the range of float", json);
        return false;
      }
    } else {
      value = static_cast<T>(number);
    }
    return true;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Underlying = std::underlying_type_t<T>;
  static void write(const T& value, Json& json) {
    Codec<Underlying>::write(static_cast<Underlying>(value), json);
  }
  static bool read(const Json& json, T& value, ReadContext& context) {
    Underlying number{};
    if (!Codec<Underlying>::read(json, number, context)) return false;
    if constexpr (HasEnumRange<T>) {
      constexpr auto first = static_cast<Underlying>(EnumRange<T>::first);
      constexpr auto last = static_cast<Underlying>(EnumRange<T>::last);
      if (number < first || number > last) {
        codec_detail::reportEnumOutOfRange(context, typeid(T), static_cast<std::int64_t>(first),
                                           static_cast<std::int64_t>(last), json);
        return false;
      }
    }
    value = static_cast<T>(number);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static void write(const std::string& value, Json& json) { codec_detail::writeText(json, value); }
  static bool read(const Json& json, std::string& value, ReadContext& context) {
    if (!json.is_string()) {
      codec_detail::reportMismatch(context, "string", json);
      return false;
    }
    value = json.get_ref<const std::string&>();
    return true;
  }
};

template <class X, class Allocator>
struct Codec<std::vector<X, Allocator>> {
  static void write(const std::vector<X, Allocator>& values, Json& json) {
    codec_detail::writeItems(json, values.size(),
                             [&](std::size_t i, Json& item) { Codec<X>::write(values[i], item); });
  }
  static bool read(const Json& json, std::vector<X, Allocator>& values, ReadContext& context) {
    if (!json.is_array()) {
      codec_detail::reportMismatch(context, "array", json);
      return false;
    }
    // Authored content may hold references, which remember the address of the element they
    // fill: read those in place. Save files have none and stay all or nothing.
    const bool inPlace = context.references != nullptr;
    std::vector<X, Allocator> result;
    std::vector<X, Allocator>& target = inPlace ? values : result;
    target.clear();
    target.resize(json.size());
    bool complete = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
      PointerStep step(context, i);
      complete = Codec<X>::read(json[i], target[i], context) && complete;
    }
    if (complete && !inPlace) values = std::move(result);
    return complete;
  }
};

template <class X, std::size_t N>
struct Codec<std::array<X, N>> {
  static void write(const std::array<X, N>& values, Json& json) {
    codec_detail::writeItems(json, N,
                             [&](std::size_t i, Json& item) { Codec<X>::write(values[i], item); });
  }
  static bool read(const Json& json, std::array<X, N>& values, ReadContext& context) {
    // In place for authored content, as for vectors.
    const bool inPlace = context.references != nullptr;
    std::array<X, N> result = values;
    std::array<X, N>& target = inPlace ? values : result;
    const bool complete = codec_detail::readFixedArray(
        json, N, context,
        [&](const Json& item, std::size_t i) { return Codec<X>::read(item, target[i], context); });
    if (complete && !inPlace) values = std::move(result);
    return complete;
  }
};

template <glm::length_t L, class T, glm::qualifier Q>
struct Codec<glm::vec<L, T, Q>> {
  static void write(const glm::vec<L, T, Q>& value, Json& json) {
    codec_detail::writeItems(json, static_cast<std::size_t>(L), [&](std::size_t i, Json& item) {
      Codec<T>::write(value[static_cast<glm::length_t>(i)], item);
    });
  }
  static bool read(const Json& json, glm::vec<L, T, Q>& value, ReadContext& context) {
    glm::vec<L, T, Q> result = value;
    const bool complete = codec_detail::readFixedArray(
        json, static_cast<std::size_t>(L), context, [&](const Json& item, std::size_t i) {
          return Codec<T>::read(item, result[static_cast<glm::length_t>(i)], context);
        });
    if (complete) value = result;
    return complete;
  }
};

// Components in x, y, z, w order whatever the quaternion's storage order.
template <class T, glm::qualifier Q>
struct Codec<glm::qua<T, Q>> {
  static void write(const glm::qua<T, Q>& value, Json& json) {
    const T components[] = {value.x, value.y, value.z, value.w};
    codec_detail::writeItems(
        json, 4, [&](std::size_t i, Json& item) { Codec<T>::write(components[i], item); });
  }
  static bool read(const Json& json, glm::qua<T, Q>& value, ReadContext& context) {
    glm::qua<T, Q> result = value;
    T* const components[] = {&result.x, &result.y, &result.z, &result.w};
    const bool complete =
        codec_detail::readFixedArray(json, 4, context, [&](const Json& item, std::size_t i) {
          return Codec<T>::read(item, *components[i], context);
        });
    if (complete) value = result;
    return complete;
  }
};

namespace codec_detail {

// Whether `json` is an object whose members are the authored fields of T, in list order.
template <class T>
bool listsMembersOf(const Json& json) {
  if (!json.is_object()) return false;
  auto member = json.begin();
  bool same = true;
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if constexpr (isAuthored<decltype(field)>) {
                same = same && member != json.end() && member.key() == field.name;
                if (same) ++member;
              }
            }(),
            ...);
      },
      T::fields());
  return same && member == json.end();
}

}  // namespace codec_detail

// The record as an object with one member per authored field, in list order; an object that
// already has exactly those members is updated in place.
template <class T>
requires HasFields<T>
void writeRecord(const T& record, Json& json) {
  if (codec_detail::listsMembersOf<T>(json)) {
    auto member = json.begin();
    forEachField(record, [&](const auto& field, const auto& value) {
      if constexpr (isAuthored<decltype(field)>) {
        Codec<std::remove_cvref_t<decltype(value)>>::write(value, member.value());
        ++member;
      }
    });
    return;
  }
  json = Json::object();
  forEachField(record, [&](const auto& field, const auto& value) {
    if constexpr (isAuthored<decltype(field)>) {
      Codec<std::remove_cvref_t<decltype(value)>>::write(value, json[std::string(field.name)]);
    }
  });
}

template <class T>
requires HasFields<T> Json toJson(const T& record) {
  Json object;
  writeRecord(record, object);
  return object;
}

namespace codec_detail {

enum class MemberRole { authored, injected, unknown };

template <class T>
MemberRole roleOf(std::string_view name) {
  MemberRole role = MemberRole::unknown;
  std::apply(
      [&](const auto&... field) {
        ((role == MemberRole::unknown && field.name == name
              ? void(role =
                         isAuthored<decltype(field)> ? MemberRole::authored : MemberRole::injected)
              : void()),
         ...);
      },
      T::fields());
  return role;
}

void reportUnlistedMember(ReadContext& context, std::string_view name, MemberRole role);
// Authored world names are checked once the content knows its worlds; save files have none.
void noteWorldName(const std::string& name, ReadContext& context);

}  // namespace codec_detail

// Members present set their fields; a member that does not fit keeps the field's current value;
// missing members keep theirs too. Input other than an object changes nothing.
template <class T>
requires HasFields<T>
void fromJson(const Json& object, T& record, ReadContext& context) {
  if (!object.is_object()) {
    codec_detail::reportMismatch(context, "object", object);
    return;
  }
  forEachField(record, [&](const auto& field, auto& member) {
    if constexpr (isAuthored<decltype(field)>) {
      const auto found = object.find(field.name);
      if (found == object.end()) return;
      PointerStep step(context, field.name);
      const bool read = Codec<std::remove_cvref_t<decltype(member)>>::read(*found, member, context);
      if constexpr (namesWorld<decltype(field)>) {
        if (read) codec_detail::noteWorldName(member, context);
      }
    }
  });
  if (!context.reportUnknownMembers) return;
  for (const auto& [name, value] : object.items()) {
    const auto role = codec_detail::roleOf<T>(name);
    if (role != codec_detail::MemberRole::authored) {
      codec_detail::reportUnlistedMember(context, name, role);
    }
  }
}

template <class T>
struct Codec<T, std::enable_if_t<HasFields<T>>> {
  static void write(const T& record, Json& json) { writeRecord(record, json); }
  static bool read(const Json& json, T& record, ReadContext& context) {
    if (!json.is_object()) {
      codec_detail::reportMismatch(context, "object", json);
      return false;
    }
    fromJson(json, record, context);
    return true;
  }
};

}  // namespace engine
