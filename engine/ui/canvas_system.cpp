#include "engine/ui/canvas_system.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_layout.hpp"

namespace engine {

namespace {
constexpr std::size_t kReservedCanvases = 64;
}

CanvasSystem::CanvasSystem(World&) {
  canvases_.reserve(kReservedCanvases);
  roots_.reserve(kReservedCanvases);
}

void CanvasSystem::add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
}

void CanvasSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(roots_, &canvas);
}

void CanvasSystem::layout() {
  roots_.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->isActiveAndEnabled() && !canvas->nested()) roots_.push_back(canvas);
  }
  // The key is unique (entity serials are), so an unstable sort is deterministic.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->entity().serial() < b->entity().serial();
  });
  for (Canvas* canvas : roots_) CanvasLayout::run(*canvas, screen_);
}

}  // namespace engine
