#pragma once
// How the arguments of hub events read from and write to JSON, for traces and scenario scripts.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/codec.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/outfit_data.hpp"
#include "game/level/level_data_so.hpp"

namespace island {

// How one argument type of a hub event reads from and writes to JSON. Objects (transforms,
// pictures, units) can only be given as null from a script.
template <class T>
struct HubArg {
  static engine::Json write(const T& value) {
    engine::Json json;
    engine::Codec<T>::write(value, json);
    return json;
  }
  static bool read(const engine::Json& json, T& value, std::string& error) {
    engine::ReadContext context;
    context.report = [&](std::string_view, std::string_view message) { error = message; };
    return engine::Codec<T>::read(json, value, context);
  }
};

template <class T>
struct HubArg<T*> {
  static engine::Json write(T* value) { return value == nullptr ? engine::Json() : "object"; }
  static bool read(const engine::Json& json, T*& value, std::string& error) {
    if (!json.is_null()) {
      error = "objects can only be passed as null";
      return false;
    }
    value = nullptr;
    return true;
  }
};

// Records whose types the scripts cannot build yet: traced by name only, not raisable.
template <>
struct HubArg<Boost::Data> {
  static engine::Json write(const Boost::Data&) { return "Boost.Data"; }
};
template <>
struct HubArg<Chest::Data> {
  static engine::Json write(const Chest::Data&) { return "Chest.Data"; }
};

template <class T>
concept ScriptableHubArg = requires(const engine::Json& j, T& v, std::string& e) {
  { HubArg<T>::read(j, v, e) } -> std::same_as<bool>;
};

}  // namespace island
