#pragma once
// Reads authored entity trees into a world: names, active flags, layers, placement, components
// with their fields, children. References met on the way are collected for a later resolve step.
// A world entity may also be a placed copy of a template, given its own name and placement, with
// components and children added and, through "overrides", authored fields of the copy's
// components changed (a chest placed beside the guard it waits for).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/codec.hpp"
#include "engine/content/content_problem.hpp"
#include "engine/content/pending_reference.hpp"
#include "engine/content/type_registry.hpp"

namespace engine {

class Entity;
class World;

class EntityReader {
 public:
  EntityReader(const TypeRegistry& types, std::string file, std::vector<ContentProblem>& problems);

  // Reads one entity (and its subtree) found at `pointer` of the file; null when unusable.
  Entity* read(const Json& json, World& world, Entity* parent, const std::string& pointer);

  std::vector<PendingReference>& references() { return references_; }

  // Where "template" members find their templates; without it they are reported as problems.
  using TemplateLookup = std::function<const Entity*(std::string_view)>;
  void setTemplates(TemplateLookup lookup) { templates_ = std::move(lookup); }

 private:
  void readComponent(const Json& json, Entity& entity, const std::string& pointer);
  void readOverride(const Json& json, Entity& copy, const std::string& pointer);
  // The entity at a path of child names below `root` ("" is the root); null when there is none.
  static Entity* childAt(Entity& root, std::string_view path);
  void problem(const std::string& pointer, std::string message);
  ReadContext contextAt(const std::string& pointer);

  const TypeRegistry* types_;
  std::string file_;
  std::vector<ContentProblem>* problems_;
  std::vector<PendingReference> references_;
  TemplateLookup templates_;
};

}  // namespace engine
