#include "engine/physics/trigger_contacts.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/guarded.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

namespace {

// Every component of the entity hears of it, enabled or not: the game's detectors check their own
// enabled flag. Stops as soon as the entity is no longer active.
void notifyEntity(Collider& self, Collider& other, bool enter) {
  Entity& entity = self.entity();
  const std::size_t count = entity.components().size();
  for (std::size_t i = 0; i < count && i < entity.components().size(); ++i) {
    if (!entity.activeInHierarchy()) return;
    Component& component = *entity.components()[i];
    if (enter) {
      guarded(component, "trigger enter", [&] { ComponentHooks::triggerEnter(component, other); });
    } else {
      guarded(component, "trigger exit", [&] { ComponentHooks::triggerExit(component, other); });
    }
  }
}

}  // namespace

bool TriggerContacts::before(const Pair& a, const Pair& b) {
  return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
}

bool TriggerContacts::same(const Pair& a, const Pair& b) {
  return a.firstId == b.firstId && a.secondId == b.secondId;
}

void TriggerContacts::begin() {
  current_.clear();
}

void TriggerContacts::add(Collider& a, Collider& b) {
  if (a.creationId() < b.creationId()) {
    current_.push_back({&a, &b, a.creationId(), b.creationId()});
  } else {
    current_.push_back({&b, &a, b.creationId(), a.creationId()});
  }
}

void TriggerContacts::finish() {
  std::sort(current_.begin(), current_.end(), before);
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

  enters_.clear();
  exits_.clear();
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(enters_), before);
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(exits_), before);
  previous_.swap(current_);

  // Exits first: something moved from one volume into another leaves the old one before it
  // enters the new one.
  dispatch(exits_, Kind::exit);
  dispatch(enters_, Kind::enter);
}

void TriggerContacts::dispatch(const std::vector<Pair>& pairs, Kind kind) {
  const bool enter = kind == Kind::enter;
  for (const Pair& pair : pairs) {
    notifyEntity(*pair.first, *pair.second, enter);
    notifyEntity(*pair.second, *pair.first, enter);
  }
}

void TriggerContacts::forget(const Collider& collider) {
  std::erase_if(previous_,
                [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void TriggerContacts::clear() {
  previous_.clear();
  current_.clear();
  enters_.clear();
  exits_.clear();
}

}  // namespace engine
