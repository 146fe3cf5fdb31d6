#pragma once
// A named node of the world: an active flag, a transform and an ordered list of components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_type.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Entity : public Object {
 public:
  Entity(World& world, std::string name);
  ~Entity() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int layer() const { return layer_; }
  // Counts as a change of the transform, so that whoever follows moved transforms (physics
  // files colliders by layer) sees it.
  void setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.changed();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable or disable hooks of every affected component before it returns.
  void setActive(bool active);

  Entity* parent() const;
  Entity* child(std::size_t index) const;
  std::size_t childCount() const { return transform_.childCount(); }
  std::string path() const;  // "Root/Child/Grandchild"

  // Adds a component; on an active entity of a started world its creation and enable hooks run
  // inside the call. Defined in engine/content/component_type_maker.hpp, which makes T's table:
  // include it where components are added by type.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& ref = *component;
    attach(std::move(component), type);
    return ref;
  }

  // First component whose dynamic type is T or derives from T, enabled or not.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* hit = detail::castComponent<T>(c.get())) return hit;
    }
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred: the entity and its subtree go at the end of the frame.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Marks this root entity to survive world loads.
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

  std::uint64_t serial() const { return serial_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component, const ComponentType& type);

  World* world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t serial_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
};

template <class T>
T* Entity::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* hit = getComponent<T>()) return hit;
  for (Transform* child : transform_.children()) {
    if (auto* hit = child->entity().getComponentInChildren<T>(includeInactive)) return hit;
  }
  return nullptr;
}

}  // namespace engine
