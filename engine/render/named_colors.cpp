/*
 * Stores colours by name and converts them to and from a JSON object. Reading goes through get and
 * set, so it merges into the colours already held and names absent from the JSON keep theirs.
 */
#include "engine/render/named_colors.hpp"
#include "engine/content/codec.hpp"

namespace engine {

glm::vec4 NamedColors::get(std::string_view name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? glm::vec4(0.0f) : found->second;
}

void NamedColors::set(std::string_view name, const glm::vec4& value) {
  const auto found = values_.find(name);
  if (found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(name), value);
  }
}

void Codec<NamedColors>::write(const NamedColors& colors, Json& json) {
  json = Json::object();
  for (const auto& [name, value] : colors.values()) Codec<glm::vec4>::write(value, json[name]);
}

bool Codec<NamedColors>::read(const Json& json, NamedColors& colors, ReadContext& context) {
  if (!json.is_object()) {
    codec_detail::reportMismatch(context, "object of colour names", json);
    return false;
  }
  for (const auto& [name, value] : json.items()) {
    PointerStep step(context, name);
    // Decodes into a copy that is stored only on success, so a bad entry leaves the earlier colour
    // standing.
    glm::vec4 colour = colors.get(name);
    if (Codec<glm::vec4>::read(value, colour, context)) colors.set(name, colour);
  }
  return true;
}

}  // namespace engine
