/*
 * Keeps a canvas registered with its world's CanvasSystem while it is enabled, and marks it for a
 * full layout when the render mode, reference resolution or match really changes.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas_system.hpp"

namespace engine {

bool Canvas::nested() const {
  for (const Entity* e = entity().parent(); e != nullptr; e = e->parent()) {
    // A disabled canvas does not end the walk, so an enabled one further up still counts.
    if (const auto* outer = e->getComponent<Canvas>(); outer != nullptr && outer->enabled()) {
      return true;
    }
  }
  return false;
}

void Canvas::setRenderMode(CanvasRenderMode mode) {
  if (renderMode_ == mode) return;
  renderMode_ = mode;
  layoutStale_ = true;
}

void Canvas::setReferenceResolution(glm::vec2 resolution) {
  if (referenceResolution_ == resolution) return;
  referenceResolution_ = resolution;
  layoutStale_ = true;
}

void Canvas::setMatch(CanvasMatch match) {
  if (match_ == match) return;
  match_ = match;
  layoutStale_ = true;
}

void Canvas::onEnable() {
  world().system<CanvasSystem>().add(*this);
  registeredIn_ = &world();
}

void Canvas::onDisable() {
  // Never make the system while the world is being torn down.
  if (auto* system = world().findSystem<CanvasSystem>()) system->remove(*this);
  registeredIn_ = nullptr;
}

void Canvas::update() {
  // onEnable() records the new world, so this registers once per world and later updates do
  // nothing.
  if (registeredIn_ != &world()) onEnable();
}

}  // namespace engine
