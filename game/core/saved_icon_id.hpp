#pragma once
// An icon's record id as a save file holds it (a string, or null). A save cannot resolve a record,
// and nothing reads the icon back: the owner takes it from its configuration. It is read only so
// that a load can tell the file was understood whole.
#include "engine/content/codec.hpp"

struct SavedIconId {
  engine::Json id;
};

namespace engine {
template <>
struct Codec<SavedIconId> {
  static void write(const SavedIconId& value, Json& json) { json = value.id; }
  static bool read(const Json& json, SavedIconId& value, ReadContext& context) {
    if (!json.is_string() && !json.is_null()) {
      codec_detail::reportMismatch(context, "record id or null", json);
      return false;
    }
    value.id = json;
    return true;
  }
};
}  // namespace engine
