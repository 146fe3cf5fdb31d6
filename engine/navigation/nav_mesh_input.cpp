/*
 * Gathers the settings and geometry a mesh is built from and derives the key that names the
 * result. authoredNavMeshInput picks the surface and sources from a world that has not run yet,
 * then passes them to collectNavMeshInput, which the running world also calls with its registered
 * sources. Sharing that last step is what gives both the same key for the same content.
 */
#include "engine/navigation/nav_mesh_input.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"

namespace engine {

namespace {

// Creation order: by entity, then by place on the entity.
bool createdBefore(const Component* a, const Component* b) {
  if (&a->entity() != &b->entity()) return a->entity().serial() < b->entity().serial();
  for (const auto& c : a->entity().components()) {
    // Whichever is met first was created first. Comparing a component with itself gives false, as
    // std::sort requires.
    if (c.get() == a) return c.get() != b;
    if (c.get() == b) return false;
  }
  return false;
}

bool enabledAtStart(const Component& component) {
  return component.enabled() && component.entity().activeInHierarchy();
}

// The surface the world's start registers: the first enabled one in hierarchy order.
const NavMeshSurface* firstSurface(const Entity& entity) {
  // An inactive entity ends the search for its whole subtree.
  if (!entity.activeInHierarchy()) return nullptr;
  for (const auto& c : entity.components()) {
    const auto* surface = dynamic_cast<const NavMeshSurface*>(c.get());
    if (surface != nullptr && surface->enabled()) return surface;
  }
  // Depth first: an entity's own surfaces come before its children's, and a child's whole subtree
  // before the next child.
  for (std::size_t i = 0; i < entity.childCount(); ++i) {
    if (const NavMeshSurface* found = firstSurface(*entity.child(i))) return found;
  }
  return nullptr;
}

}  // namespace

NavMeshInput collectNavMeshInput(const NavMeshSurface& surface,
                                 std::vector<const NavMeshSource*> sources,
                                 std::vector<std::string>& problems) {
  NavMeshInput input;
  input.settings = sanitised(surface.settings, problems);
  // Sorts the by-value copy, so the caller's registration order is left alone.
  std::sort(sources.begin(), sources.end(), createdBefore);
  for (const NavMeshSource* source : sources) {
    if (surface.includesLayer(source->entity().layer())) source->collect(input.geometry);
  }
  // Hashed after the settings are sanitised: a cellSize of 0 has become 0.25 by now and shares its
  // key with an authored 0.25.
  input.key = input.geometry.hash(input.settings);
  return input;
}

std::optional<NavMeshInput> authoredNavMeshInput(const World& world,
                                                 std::vector<std::string>& problems) {
  const NavMeshSurface* surface = nullptr;
  for (const Entity* root : world.roots()) {
    if ((surface = firstSurface(*root)) != nullptr) break;
  }
  if (surface == nullptr) return std::nullopt;
  std::vector<const NavMeshSource*> sources;
  for (const NavMeshSource* source : world.findAll<NavMeshSource>(true)) {
    if (enabledAtStart(*source)) sources.push_back(source);
  }
  std::vector<std::string> unusable;
  NavMeshInput input = collectNavMeshInput(*surface, std::move(sources), unusable);
  // Collected apart from `problems` so that the prefix goes on these messages and not on those the
  // caller already had.
  for (const std::string& problem : unusable) {
    problems.push_back(surface->describe() + ": " + problem);
  }
  return input;
}

}  // namespace engine
