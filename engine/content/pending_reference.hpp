#pragma once
// An authored reference read but not yet resolved: where it was written, what it names, and how
// to store the object once found.
#include <functional>
#include <string>

namespace engine {

class Object;
class Entity;

enum class ReferenceKind {
  entityPath,    // "Root/Child": an entity (or its transform or a component on it) of the same file
  templateName,  // "@T_Name": the root of a template (or a component on it)
  recordId,      // a configuration record by id
  worldName,     // a world of the content, by name; only checked, nothing is stored
};

struct PendingReference {
  ReferenceKind kind = ReferenceKind::entityPath;
  std::string name;     // path, template name or record id as written
  std::string pointer;  // JSON pointer of the reference inside its file
  // Given the entity (paths, templates) or record found, stores what the field wants;
  // false when the object found is not of the field's type. Empty for world names.
  std::function<bool(Object*)> assign;
  std::string expected;  // the field's type, for messages
};

}  // namespace engine
