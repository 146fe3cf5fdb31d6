/*
 * Turns authored JSON into entities of a world. Reading starts from a blank entity or a copy of a
 * template, applies the entity's own members, then its components, then overrides, and finally
 * recurses into the children. Mistakes go to the caller's problem list with file and pointer, and
 * reading carries on where it can, so one pass may report several. Reference fields are only
 * queued on the reader, through the contexts it hands to codecs and loaders, and have to be
 * resolved afterwards. The template lookup must be set before an entity that places a template is
 * read.
 */
#include "engine/content/entity_reader.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {
constexpr std::string_view kEntityKeys[] = {"name",     "template", "active", "layer",
                                            "position", "rotation", "scale",  "components",
                                            "children", "overrides"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view kOverrideKeys[] = {"entity", "type", "fields"};

// The array length is deduced from the argument, so a key can be added to a list above without
// touching this function; the messages that spell out the accepted keys need the same change.
template <std::size_t N>
bool known(std::string_view key, const std::string_view (&keys)[N]) {
  for (std::string_view k : keys) {
    if (k == key) return true;
  }
  return false;
}
}  // namespace

EntityReader::EntityReader(const TypeRegistry& types, std::string file,
                           std::vector<ContentProblem>& problems)
    : types_(&types), file_(std::move(file)), problems_(&problems) {}

void EntityReader::problem(const std::string& pointer, std::string message) {
  problems_->push_back({file_, pointer, std::move(message)});
}

// The context borrows this reader's reference list and its report callback captures the reader
// itself, so it must not outlive the reader.
ReadContext EntityReader::contextAt(const std::string& pointer) {
  ReadContext context;
  context.pointer = pointer;
  context.reportUnknownMembers = true;
  context.references = &references_;
  context.report = [this](std::string_view at, std::string_view message) {
    problems_->push_back({file_, std::string(at), std::string(message)});
  };
  return context;
}

// Returns null, with nothing added to the world, for a value that is not an object, a missing or
// empty name, or a template that cannot be found. Later mistakes are reported but the entity is
// kept.
Entity* EntityReader::read(const Json& json, World& world, Entity* parent,
                           const std::string& pointer) {
  if (!json.is_object()) {
    problem(pointer, "an entity must be an object with at least a \"name\"");
    return nullptr;
  }
  // An unknown member is reported without stopping the read, so a misspelt key does not hide the
  // problems after it.
  for (const auto& [key, value] : json.items()) {
    if (!known(key, kEntityKeys)) {
      problem(pointer + "/" + key,
              "unknown entity member; expected name, template, active, layer, "
              "position, rotation, scale, components, children or overrides");
    }
  }
  auto name = json.find("name");
  if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
    problem(pointer + "/name", "every entity needs a non-empty name");
    return nullptr;
  }
  Entity* placed = nullptr;
  if (auto tmpl = json.find("template"); tmpl != json.end()) {
    // Stays null on each failing branch, so the one check below ends the read. The lookup is
    // tested before it is called because calling an empty std::function throws.
    const Entity* source = nullptr;
    if (!tmpl->is_string()) {
      problem(pointer + "/template", "expected the name of a template");
    } else if (templates_ == nullptr ||
               (source = templates_(tmpl->get<std::string>())) == nullptr) {
      problem(pointer + "/template", "no template named '" + tmpl->get<std::string>() + "'");
    }
    if (source == nullptr) return nullptr;
    // Injection waits for the world's start, like every other authored entity.
    placed = &world.instantiate(*source, parent, /*inject=*/false);
    placed->setName(name->get<std::string>());
  }
  Entity& entity =
      placed != nullptr ? *placed : world.createEntity(name->get<std::string>(), parent);

  ReadContext context = contextAt(pointer);
  // False for an absent member as well as for a failed read, so the setters below run only for
  // values that were really authored. The defaults given to the locals are therefore never
  // applied, and a placed copy keeps what it came with.
  auto readMember = [&](const char* key, auto& value) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    PointerStep step(context, key);
    return Codec<std::remove_cvref_t<decltype(value)>>::read(*it, value, context);
  };
  bool active = true;
  if (readMember("active", active)) entity.setActive(active);
  int layer = 0;
  if (readMember("layer", layer)) entity.setLayer(layer);
  glm::vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  if (readMember("position", position)) entity.transform().setLocalPosition(position);
  if (readMember("rotation", rotation)) {
    entity.transform().setLocalRotation(math::fromEuler(rotation));
  }
  if (readMember("scale", scale)) entity.transform().setLocalScale(scale);

  if (auto list = json.find("components"); list != json.end()) {
    if (!list->is_array()) {
      problem(pointer + "/components", "expected an array of components");
    } else {
      for (std::size_t i = 0; i < list->size(); ++i) {
        readComponent((*list)[i], entity, pointer + "/components/" + std::to_string(i));
      }
    }
  }
  // Overrides run before the children are read, so an override path can reach entities that came
  // with the copy but not a child authored in this entity's own list.
  if (auto list = json.find("overrides"); list != json.end()) {
    if (placed == nullptr) {
      problem(pointer + "/overrides",
              "only a placed copy of a template has overrides; author the fields on the "
              "entity's own components");
    } else if (!list->is_array()) {
      problem(pointer + "/overrides", "expected an array of overrides");
    } else {
      for (std::size_t i = 0; i < list->size(); ++i) {
        readOverride((*list)[i], *placed, pointer + "/overrides/" + std::to_string(i));
      }
    }
  }
  if (auto list = json.find("children"); list != json.end()) {
    if (!list->is_array()) {
      problem(pointer + "/children", "expected an array of entities");
    } else {
      // An unusable child returns null, which is ignored here: its problem is already recorded and
      // its siblings are still read. For an entity at "/entities/2", the second child is read at
      // "/entities/2/children/1".
      for (std::size_t i = 0; i < list->size(); ++i) {
        read((*list)[i], world, &entity, pointer + "/children/" + std::to_string(i));
      }
    }
  }
  return &entity;
}

void EntityReader::readComponent(const Json& json, Entity& entity, const std::string& pointer) {
  if (!json.is_object()) {
    problem(pointer, "a component must be an object with a \"type\"");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (!known(key, kComponentKeys)) {
      problem(pointer + "/" + key, "unknown component member; authored values go under \"fields\"");
    }
  }
  auto typeName = json.find("type");
  if (typeName == json.end() || !typeName->is_string()) {
    problem(pointer + "/type", "every component needs a \"type\"");
    return;
  }
  // A type that is registered without a create function is reported the same way as an unknown
  // name, since nothing could be built from it.
  const ComponentType* type = types_->findComponent(typeName->get<std::string>());
  if (type == nullptr || type->create == nullptr) {
    problem(pointer + "/type", "unknown component type '" + typeName->get<std::string>() +
                                   "'; check the spelling against the game's component names");
    return;
  }
  // The component is attached before its flag and fields are read, so a bad value there is
  // reported but leaves the component on the entity.
  Component& component = entity.addComponent(type->create(), *type);
  if (auto enabled = json.find("enabled"); enabled != json.end()) {
    if (enabled->is_boolean()) {
      component.setEnabled(enabled->get<bool>());
    } else {
      problem(pointer + "/enabled", "expected true or false");
    }
  }
  if (auto fields = json.find("fields"); fields != json.end()) {
    if (type->load == nullptr) {
      problem(pointer + "/fields", type->name + " has no authored fields");
      return;
    }
    ReadContext context = contextAt(pointer + "/fields");
    type->load(component, *fields, context);
  }
}

// Works on a component the copy already has and never adds one. The entity path and type name
// select it, then the type's own load function runs on it with just the override's fields.
void EntityReader::readOverride(const Json& json, Entity& copy, const std::string& pointer) {
  if (!json.is_object()) {
    problem(pointer, "an override must be an object with a \"type\" and \"fields\"");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (!known(key, kOverrideKeys)) {
      problem(pointer + "/" + key, "unknown override member; expected entity, type or fields");
    }
  }
  // Without an "entity" path the override applies to the root of the copy.
  Entity* target = &copy;
  if (auto path = json.find("entity"); path != json.end()) {
    if (!path->is_string()) {
      problem(pointer + "/entity", "expected a path inside the copy, like \"Site/Box\"");
      return;
    }
    target = childAt(copy, path->get<std::string>());
    if (target == nullptr) {
      problem(pointer + "/entity", "the copy has no entity at '" + path->get<std::string>() + "'");
      return;
    }
  }
  auto typeName = json.find("type");
  if (typeName == json.end() || !typeName->is_string()) {
    problem(pointer + "/type", "every override names the \"type\" of the component it changes");
    return;
  }
  Component* component = nullptr;
  // The first component with exactly this type name is taken, so a second one of the same type on
  // the same entity cannot be reached by an override.
  for (const auto& c : target->components()) {
    if (c->type().name == typeName->get<std::string>()) {
      component = c.get();
      break;
    }
  }
  if (component == nullptr) {
    problem(pointer + "/type", "'" + target->name() + "' of the copy has no " +
                                   typeName->get<std::string>() + " to override");
    return;
  }
  // Unlike on a component, "fields" is required here: an override without it would change nothing.
  auto fields = json.find("fields");
  if (fields == json.end() || !fields->is_object()) {
    problem(pointer + "/fields", "expected the fields to override, as an object");
    return;
  }
  if (component->type().load == nullptr) {
    problem(pointer + "/fields", component->type().name + " has no authored fields");
    return;
  }
  ReadContext context = contextAt(pointer + "/fields");
  component->type().load(*component, *fields, context);
}

// Consumes one name per pass. For "Site/Box" the first pass finds the child "Site" and leaves
// "Box"; the second finds no slash, takes the whole rest and leaves an empty path, which ends the
// loop. A name without a match sets the position to null, which ends it too. Among siblings of the
// same name the first one wins.
Entity* EntityReader::childAt(Entity& root, std::string_view path) {
  Entity* at = &root;
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Entity* next = nullptr;
    for (const Transform* child : at->transform().children()) {
      if (child->entity().name() == name) {
        next = &child->entity();
        break;
      }
    }
    at = next;
    // A slash at the very end is harmless, as substr at the string's length yields an empty view:
    // "Site/" gives the same entity as "Site".
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

}  // namespace engine
