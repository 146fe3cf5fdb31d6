/*
 * Passes a component's requests on to its entity, the world and the world's scheduler, and keeps
 * the flags they depend on. The world is reached through entity_, so those calls need an attached
 * component.
 */
#include "engine/core/component.hpp"

#include "engine/core/component_type.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace engine {

Transform& Component::transform() const {
  return entity_->transform();
}
World& Component::world() const {
  return entity_->world();
}
const Time& Component::time() const {
  return entity_->world().time();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive entity, or before creation, the new flag is just stored.
  if (!entity_->activeInHierarchy() || !created_) return;
  if (enabled) {
    world().enterLive(*this);
  } else {
    world().leaveLive(*this);
  }
}

void Component::sleepUpdate() {
  // A component whose update hook was dropped has neither bit set, so sleeping and waking both
  // leave it out. With all three hooks, 7, sleeping gives 14 and waking 7 again.
  if (!(hooks_ & kUpdateHook)) return;
  hooks_ &= ~kUpdateHook;
  hooks_ |= kUpdateAsleep;
}

void Component::wakeUpdate() {
  if (!(hooks_ & kUpdateAsleep)) return;
  hooks_ &= ~kUpdateAsleep;
  hooks_ |= kUpdateHook;
  world().rejoinUpdate(*this);
}

std::string Component::describe() const {
  // Both pointers stay null until Entity::attach sets them.
  const std::string typeName = type_ != nullptr ? type_->name : "Component";
  return entity_ != nullptr ? entity_->path() + "." + typeName : typeName;
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!entity_->activeInHierarchy() || destroyPending_) {
    log::warn("{}: a routine asked for while the entity is inactive does not run", describe());
    return {};
  }
  return world().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  world().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
  world().scheduler().stopAll(*this);
}

void Component::invoke(std::string_view method, float seconds) {
  // Copied, since the caller's text may be gone when the delay ends.
  world().scheduler().addDelayedCall(*this, std::string(method), seconds);
}

}  // namespace engine
