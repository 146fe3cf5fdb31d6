/*
 * Reads a scenario's overrides into a flat list and later applies the entries that match a world.
 * The constructor checks only their shape, since no world exists yet; names, values and references
 * are checked in apply, against the world at hand. Both add problems to the caller's list and
 * carry on with the next entry, so one pass can report several mistakes.
 */
#include "app/content_overrides.hpp"

#include "engine/content/pending_reference.hpp"
#include "engine/core/entity.hpp"

namespace island {

namespace {

bool isString(const engine::Json& json, const char* name) {
  // A missing member and one of another type both give false, so the caller can read the value
  // without a throw.
  auto it = json.find(name);
  return it != json.end() && it->is_string();
}

// Finds what a reference read from an override names, as the content library would in the file.
engine::Object* referenced(const engine::PendingReference& ref, engine::World& world,
                           const engine::ContentLibrary& library) {
  switch (ref.kind) {
    case engine::ReferenceKind::entityPath:
      return world.findEntity(ref.name);
    case engine::ReferenceKind::templateName:
      return library.templateRoot(ref.name);
    case engine::ReferenceKind::recordId:
      // Fields hold records as const; the library hands objects to every field the same way.
      return const_cast<engine::ConfigRecord*>(library.record(ref.name));
    case engine::ReferenceKind::worldName:
      // A world name leads to no object; apply checks such references itself before it gets here.
      return nullptr;
  }
  return nullptr;
}

}  // namespace

ContentOverrides::ContentOverrides(const engine::Json* overrides,
                                   std::vector<std::string>& problems) {
  if (overrides == nullptr) return;
  if (!overrides->is_object()) {
    problems.push_back("overrides: expected an object of worlds, each with a list of entities");
    return;
  }
  for (const auto& [world, list] : overrides->items()) {
    const std::string at = "overrides/" + world;
    if (!list.is_array()) {
      problems.push_back(at + ": expected a list of overrides");
      continue;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const engine::Json& entry = list[i];
      const std::string place = at + "/" + std::to_string(i);
      // The order matters: the entry must be known to be an object before its members are looked
      // up, and "fields" must exist before at() reads it.
      const bool wellFormed = entry.is_object() && isString(entry, "entity") &&
                              isString(entry, "component") && entry.contains("fields") &&
                              entry.at("fields").is_object();
      if (!wellFormed) {
        problems.push_back(place +
                           ": expected {\"entity\": PATH, \"component\": TYPE, \"fields\": {...}}");
        continue;
      }
      // The entry copies its strings and fields, so the scenario's JSON need not outlive this
      // object.
      entries_.push_back({world, entry.at("entity").get<std::string>(),
                          entry.at("component").get<std::string>(), entry.at("fields"), place});
    }
  }
}

void ContentOverrides::apply(engine::World& world, const engine::ContentLibrary& library,
                             std::vector<std::string>& problems) const {
  // Entries run in the order they were read, so where two set the same field of one component the
  // later one stands.
  for (const Entry& entry : entries_) {
    if (entry.world != world.name()) continue;
    engine::Entity* entity = world.findEntity(entry.entity);
    if (entity == nullptr) {
      problems.push_back(entry.place + ": the world has no entity '" + entry.entity + "'");
      continue;
    }
    engine::Component* component = nullptr;
    for (const auto& c : entity->components()) {
      // The first component with exactly this type name is taken; a second one of the same type on
      // the entity cannot be reached by an override.
      if (c->type().name == entry.component) {
        component = c.get();
        break;
      }
    }
    // A type without a load function has no authored fields to set; the message tells this case
    // from a missing component.
    if (component == nullptr || component->type().load == nullptr) {
      problems.push_back(entry.place + ": '" + entry.entity + "' has no " + entry.component +
                         (component == nullptr ? "" : " with authored fields"));
      continue;
    }
    std::vector<engine::PendingReference> references;
    engine::ReadContext context;
    // Joined to the entry's place, a pointer such as /fields/_gravity reads
    // overrides/Island/0/fields/_gravity in a message.
    context.pointer = "/fields";
    context.reportUnknownMembers = true;
    context.references = &references;
    // The context refers to locals of this loop pass, so it must not be kept after load returns.
    context.report = [&](std::string_view pointer, std::string_view message) {
      problems.push_back(entry.place + std::string(pointer) + ": " + std::string(message));
    };
    component->type().load(*component, entry.fields, context);
    // Loading only collects references; they are looked up and assigned here, once the fields have
    // been read.
    for (const engine::PendingReference& ref : references) {
      if (ref.kind == engine::ReferenceKind::worldName) {
        // The world only has to exist: there is nothing to assign for a world name.
        if (!library.hasWorld(ref.name)) {
          problems.push_back(entry.place + ref.pointer + ": no world named '" + ref.name + "'");
        }
        continue;
      }
      engine::Object* found = referenced(ref, world, library);
      if (found == nullptr) {
        problems.push_back(entry.place + ref.pointer + ": nothing named '" + ref.name + "'");
      } else if (!ref.assign(found)) {
        problems.push_back(entry.place + ref.pointer + ": '" + ref.name + "' does not carry a " +
                           ref.expected + " for this field");
      }
    }
  }
}

}  // namespace island
