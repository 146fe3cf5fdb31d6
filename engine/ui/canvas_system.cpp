#include "engine/ui/canvas_system.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_layout.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
constexpr std::size_t kReservedCanvases = 64;
constexpr std::size_t kReservedElements = 512;
}  // namespace

CanvasSystem::CanvasSystem(World&) {
  canvases_.reserve(kReservedCanvases);
  roots_.reserve(kReservedCanvases);
  followed_.reserve(kReservedElements);
}

void CanvasSystem::setScreenSize(glm::vec2 pixels) {
  if (pixels == screen_) return;
  screen_ = pixels;
  for (Canvas* canvas : canvases_) {
    if (canvas->screenSpace()) canvas->requestLayout();
  }
}

void CanvasSystem::add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvases_.push_back(&canvas);
  canvas.requestLayout();
  rootsStale_ = true;
}

void CanvasSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(roots_, &canvas);
  canvas.wasRoot_ = false;
  rootsStale_ = true;
}

void CanvasSystem::follow(RectTransform& element) {
  if (element.following_ == this) return;
  element.following_ = this;
  element.followSlot_ = followed_.size();
  followed_.push_back({&element.transform(), &element});
}

void CanvasSystem::unfollow(RectTransform& element) {
  if (element.following_ != this) return;
  const std::size_t slot = element.followSlot_;
  followed_[slot] = followed_.back();
  followed_[slot].element->followSlot_ = slot;
  followed_.pop_back();
  element.following_ = nullptr;
}

void CanvasSystem::teardown(World& world) {
  // Every element stops being followed here: the doomed ones get their disable hooks after
  // this, and the kept ones arrive in the next world without an enable hook.
  for (const Followed& f : followed_) f.element->following_ = nullptr;
  if (followed_.empty()) return;
  followed_.clear();
  world.rejoinNextWorld([](World& next) {
    CanvasSystem& system = next.system<CanvasSystem>();
    for (RectTransform* element : next.findAll<RectTransform>()) {
      system.follow(*element);
      element->requestLayout();
    }
  });
}

void CanvasSystem::noticeMoves() {
  for (const Followed& f : followed_) {
    const std::uint32_t changes = f.transform->changeCount();
    if (changes == f.element->seenChanges_) continue;
    // Seen now, so that an element no pass reaches (outside any canvas) asks only once.
    f.element->seenChanges_ = changes;
    if (f.element->movesMatter_) f.element->requestLayout();
  }
}

void CanvasSystem::sortRoots() {
  roots_.clear();
  for (Canvas* canvas : canvases_) {
    canvas->sortedAs_ = canvas->sortingOrder();
    canvas->parentSeen_ = canvas->entity().transform().parent();
    const bool root = canvas->isActiveAndEnabled() && !canvas->nested();
    if (root && !canvas->wasRoot_) {
      canvas->requestLayout();
    } else if (!root && canvas->wasRoot_) {
      // From now on it is laid out as part of the canvas around it.
      if (auto* rect = canvas->entity().getComponent<RectTransform>()) rect->requestLayout();
    }
    canvas->wasRoot_ = root;
    if (root) roots_.push_back(canvas);
  }
  // The key is unique (entity serials are), so an unstable sort is deterministic.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->entity().serial() < b->entity().serial();
  });
  rootsStale_ = false;
}

void CanvasSystem::layout() {
  noticeMoves();
  for (const Canvas* canvas : canvases_) {
    // A canvas moved under another one (or out from under it) changes which canvases are roots.
    if (canvas->sortedAs_ != canvas->sortingOrder() ||
        canvas->parentSeen_ != canvas->entity().transform().parent()) {
      rootsStale_ = true;
    }
  }
  if (rootsStale_) sortRoots();
  for (Canvas* canvas : roots_) laidOut_ += CanvasLayout::run(*canvas, screen_);
}

}  // namespace engine
