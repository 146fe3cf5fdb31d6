/*
 * Queues pointer events and plays them back in arrival order when input() runs, turning them into
 * clicks and joystick drags. down() finds what lies under the finger and records the taker in
 * presses_; move() and up() look that record up by pointer id and do nothing without one. Hit
 * tests go through elementAt(), which lays the canvases out first. Joysticks are kept in a list of
 * their own, so a press that hits no element can still wake one.
 */
#include "engine/ui/canvas_input.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_hit.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/world_canvas_pick.hpp"

namespace engine {

namespace {

constexpr std::size_t kReservedEvents = 64;
constexpr std::size_t kReservedPointers = 16;

// The usable button or toggle on the hit entity or its nearest ancestor that has one.
Selectable* selectableAt(const Entity& hit) {
  // A disabled selectable is passed over and the search goes on upwards, but one that is merely
  // not interactable is returned and ends it; down() then lets it swallow the press.
  for (const Entity* e = &hit; e != nullptr; e = e->parent()) {
    for (const auto& component : e->components()) {
      auto* selectable = dynamic_cast<Selectable*>(component.get());
      if (selectable != nullptr && selectable->isActiveAndEnabled()) return selectable;
    }
  }
  return nullptr;
}

// Screen canvases top to bottom; world-space ones are picked through the camera afterwards.
Entity* hitTest(const std::vector<Canvas*>& roots, glm::vec2 point) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    Canvas& canvas = **it;
    if (!canvas.screenSpace() || !canvas.isActiveAndEnabled()) continue;
    Entity& root = canvas.entity();
    const auto* rootRect = root.getComponent<RectTransform>();
    // The root's own placement starts the chain; each child's is worked out under its parent's
    // during the search.
    const RectPlacement placement = rootRect != nullptr ? rootRect->placement() : RectPlacement{};
    if (Entity* hit = hitCanvasSubtree(root, rootRect, point, groupStateOf(root), placement)) {
      return hit;
    }
  }
  return nullptr;
}

}  // namespace

CanvasInput::CanvasInput(World& world) : world_(&world) {
  queued_.reserve(kReservedEvents);
  dispatching_.reserve(kReservedEvents);
  presses_.reserve(kReservedPointers);
}

void CanvasInput::pointerDown(int pointer, glm::vec2 position) {
  queued_.push_back({Phase::down, pointer, position});
}

void CanvasInput::pointerMove(int pointer, glm::vec2 position) {
  queued_.push_back({Phase::move, pointer, position});
}

void CanvasInput::pointerUp(int pointer, glm::vec2 position) {
  queued_.push_back({Phase::up, pointer, position});
}

void CanvasInput::tap(glm::vec2 position, int pointer) {
  pointerDown(pointer, position);
  pointerUp(pointer, position);
}

Entity* CanvasInput::elementAt(glm::vec2 position) {
  CanvasSystem& canvases = world_->system<CanvasSystem>();
  canvases.layout();
  if (Entity* hit = hitTest(canvases.roots(), position)) return hit;
  return pickWorldCanvases(*world_, canvases, position);
}

FloatingJoystick* CanvasInput::joystick() const {
  FloatingJoystick* first = nullptr;
  for (FloatingJoystick* joystick : joysticks_) {
    // The lowest serial wins whatever the list order: joysticks that went live with serials 7 and
    // then 3 give the one with 3.
    if (first == nullptr || joystick->entity().serial() < first->entity().serial()) {
      first = joystick;
    }
  }
  return first;
}

void CanvasInput::add(FloatingJoystick& joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end()) {
    joysticks_.push_back(&joystick);
  }
}

void CanvasInput::remove(FloatingJoystick& joystick) {
  std::erase(joysticks_, &joystick);
}

void CanvasInput::input(World&) {
  if (queued_.empty()) return;
  // Events reported by the handlers themselves wait for the next frame.
  dispatching_.swap(queued_);
  for (const PointerEvent& event : dispatching_) {
    switch (event.phase) {
      case Phase::down:
        down(event.pointer, event.position);
        break;
      case Phase::move:
        move(event.pointer, event.position);
        break;
      case Phase::up:
        up(event.pointer, event.position);
        break;
    }
  }
  // clear() keeps the capacity, so the two buffers trade places each frame without allocating,
  // unless more events arrive than they have room for.
  dispatching_.clear();
}

void CanvasInput::down(int pointer, glm::vec2 position) {
  // A second press of the same finger without a release cancels the first.
  if (Press* stale = held(pointer)) {
    // The joystick may have let go of this pointer since the press, so it is released only if the
    // pointer still holds it.
    if (FloatingJoystick* joystick = stale->joystick.get();
        joystick && joystick->pressedBy(pointer)) {
      joystick->release();
    }
    std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
  }
  // Laid out now, so that elements shown or moved since the last frame are where they are drawn.
  Press press{pointer, nullptr, nullptr};
  if (Entity* hit = elementAt(position)) {
    FloatingJoystick* joystick = joystickOwning(*hit);
    if (joystick != nullptr) {
      // A joystick held by one finger ignores a second: the second finger's press stays empty and
      // is not stored, so its moves and release find nothing.
      if (!joystick->pressed()) {
        joystick->press(pointer, position);
        press.joystick = joystick;
      }
    } else if (Selectable* selectable = selectableAt(*hit);
               selectable != nullptr && selectable->isInteractable()) {
      press.selectable = selectable;
    }
  } else if (FloatingJoystick* joystick = joystickWithAreaAt(position)) {
    joystick->press(pointer, position);
    press.joystick = joystick;
  }
  if (press.selectable || press.joystick) presses_.push_back(std::move(press));
}

void CanvasInput::move(int pointer, glm::vec2 position) {
  Press* press = held(pointer);
  if (press == nullptr) return;
  FloatingJoystick* joystick = press->joystick.get();
  if (joystick != nullptr && joystick->pressedBy(pointer)) joystick->drag(position);
}

void CanvasInput::up(int pointer, glm::vec2 position) {
  Press* press = held(pointer);
  if (press == nullptr) return;
  FloatingJoystick* joystick = press->joystick.get();
  // Copied out because the erase below leaves `press` pointing at a removed or shifted entry. The
  // record is gone before release() or click() runs, so the finger already counts as up by then.
  Ref<Selectable> pressed = press->selectable;
  std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
  if (joystick != nullptr && joystick->pressedBy(pointer)) joystick->release();
  if (Selectable* selectable = pressed.get()) {
    // Tested against a fresh layout: a button that moved away or was covered since the press is
    // not clicked.
    Entity* hit = elementAt(position);
    if (hit != nullptr && selectableAt(*hit) == selectable) selectable->click();
  }
}

CanvasInput::Press* CanvasInput::held(int pointer) {
  for (Press& press : presses_) {
    // At most one entry matches, since down() drops a pointer's old press before adding a new one.
    // The result holds only until presses_ next changes.
    if (press.pointer == pointer) return &press;
  }
  return nullptr;
}

FloatingJoystick* CanvasInput::joystickOwning(const Entity& hit) const {
  // Walks outwards from the hit, so the joystick nearest to it wins when one sits inside another.
  for (const Entity* e = &hit; e != nullptr; e = e->parent()) {
    for (FloatingJoystick* joystick : joysticks_) {
      if (&joystick->entity() == e) return joystick;
    }
  }
  return nullptr;
}

FloatingJoystick* CanvasInput::joystickWithAreaAt(glm::vec2 position) const {
  const glm::vec2 screen = world_->system<CanvasSystem>().screenSize();
  for (FloatingJoystick* joystick : joysticks_) {
    // Where areas overlap, the free joystick that went live first takes the press, which need not
    // be the one joystick() returns.
    if (!joystick->pressed() && joystick->area(screen).contains(position)) return joystick;
  }
  return nullptr;
}

}  // namespace engine
