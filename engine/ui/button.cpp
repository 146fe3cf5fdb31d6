/*
 * Resolves a click into calls on other entities. submit() hands each authored listener to call(),
 * which looks up the target, finds the named component and invokes the method through its type; a
 * listener that fails a step is reported and skipped, and onClick is still raised.
 */
#include "engine/ui/button.hpp"

#include "engine/core/component_type.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/guarded.hpp"

namespace engine {

void Button::submit() {
  // By index: a listener may add listeners, which wait for the next click.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) call(listeners_[i]);
  guarded(*this, "click", [&] { onClick.raise(); });
}

void Button::call(const ButtonListener& listener) const {
  Entity* target = listener.target.get();
  if (target == nullptr) {
    reportBadData(describe(), "a click listener's entity is gone; {}.{} was not called",
                  listener.component, listener.method);
    return;
  }
  // The first component whose type name matches takes the call; a second one of the same type on
  // the entity is never reached.
  for (const auto& component : target->components()) {
    if (component->type().name != listener.component) continue;
    Component& receiver = *component;
    guarded(receiver, "click", [&] {
      if (!receiver.type().invoke(receiver, listener.method)) {
        reportBadData(describe(), "{} lists no method '{}'; check the button's listeners",
                      receiver.describe(), listener.method);
      }
    });
    return;
  }
  reportBadData(describe(), "{} has no {}; check the button's listeners", target->path(),
                listener.component);
}

}  // namespace engine
