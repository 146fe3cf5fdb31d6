/*
 * Keeps an entity's own state and leaves the consequences to the world: activation, component
 * registration and destruction are handed on to world_. Parent and child links live in the
 * transform and are turned back into entities here.
 */
#include "engine/core/entity.hpp"

#include "engine/core/component_type.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

Entity::Entity(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->refreshHierarchy(*this);
}

Entity* Entity::parent() const {
  Transform* p = transform_.parent();
  return p != nullptr ? &p->entity() : nullptr;
}

Entity* Entity::child(std::size_t index) const {
  Transform* c = transform_.child(index);
  return c != nullptr ? &c->entity() : nullptr;
}

std::string Entity::path() const {
  const Entity* p = parent();
  return p != nullptr ? p->path() + "/" + name_ : name_;
}

void Entity::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  // Both are set before registerComponent, which may run the creation and enable hooks at once;
  // those may call entity() and type().
  component->entity_ = this;
  component->type_ = &type;
  // Taken before the move, which leaves the pointer null.
  Component& added = *component;
  components_.push_back(std::move(component));
  world_->registerComponent(added);
}

void Entity::destroy() {
  world_->markDestroyed(*this);
}

void Entity::keepAcrossLoads() {
  if (parent() != nullptr) {
    log::warn("{} is not a root entity; only root entities survive world loads", path());
    return;
  }
  keepAcrossLoads_ = true;
}

}  // namespace engine
