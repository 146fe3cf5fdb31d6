/*
 * Holds the parts of reference reading and writing that need no template parameter: the Ref codec
 * turns its target into text with pathOf, and both codecs call begin to vet the JSON before they
 * queue a pending reference.
 */
#include "engine/content/ref_codec.hpp"

#include "engine/core/component_type.hpp"
#include "engine/core/type_name.hpp"

namespace engine::ref_detail {

std::string typeNameOf(const std::type_info& type) {
  return detail::demangle(type.name());
}

std::string pathOf(const Object& object) {
  if (const auto* entity = dynamic_cast<const Entity*>(&object)) return entity->path();
  if (const auto* transform = dynamic_cast<const Transform*>(&object)) {
    return transform->entity().path();
  }
  if (const auto* component = dynamic_cast<const Component*>(&object)) {
    return component->entity().path() + "#" + component->type().name;
  }
  if (const auto* record = dynamic_cast<const ConfigRecord*>(&object)) return record->id();
  return {};
}

bool begin(const Json& json, ReadContext& context, ReferenceKind kind, std::string& name) {
  if (!json.is_string()) {
    context.problem(std::string("expected ") +
                    (kind == ReferenceKind::recordId ? "a record id" : "a path") + " or null");
    return false;
  }
  // Without a list there is nowhere to queue the name for later resolving, so the read fails
  // instead of dropping it.
  if (context.references == nullptr) {
    context.problem("references cannot be read here");
    return false;
  }
  name = json.get<std::string>();
  return true;
}

}  // namespace engine::ref_detail
