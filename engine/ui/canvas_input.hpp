#pragma once
// Pointer input for the canvases and the floating joystick. The front end and the scenario runner
// report presses, drags and releases in screen pixels (origin at the bottom-left, y up); they are
// queued and dispatched in the frame's input phase, which runs whatever the time scale.
//
// A press goes to the topmost element under it, as drawn (rotated elements where they are turned
// to), that takes the pointer. If that element is a button or toggle (or inside one) that can be
// used, the press is held by it and a release over the same one clicks it. Any other element
// just swallows the press, so a shade blocks what lies beneath. A press that no element takes wakes
// a floating joystick whose area holds the point.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world_system.hpp"

namespace engine {

class Entity;
class FloatingJoystick;
class Selectable;
class World;

class CanvasInput : public WorldSystem {
 public:
  explicit CanvasInput(World& world);

  void pointerDown(int pointer, glm::vec2 position);
  void pointerMove(int pointer, glm::vec2 position);
  void pointerUp(int pointer, glm::vec2 position);
  // A press and its release at one point, both dispatched in the next input phase.
  void tap(glm::vec2 position, int pointer = 0);

  // The element a press at `position` would land on now (after a fresh layout); null if none.
  Entity* elementAt(glm::vec2 position);

  // The live joystick made first, or null: the one the front end draws and steers with keys,
  // found without searching the world.
  FloatingJoystick* joystick() const;
  // Called by joysticks as they go live and stop being live; adding twice keeps one entry.
  void add(FloatingJoystick& joystick);
  void remove(FloatingJoystick& joystick);

  void input(World&) override;

 private:
  enum class Phase { down, move, up };
  struct PointerEvent {
    Phase phase;
    int pointer;
    glm::vec2 position;
  };
  // What a finger that is down holds on to; both empty when its press was swallowed.
  struct Press {
    int pointer = 0;
    Ref<Selectable> selectable;
    Ref<FloatingJoystick> joystick;
  };

  void down(int pointer, glm::vec2 position);
  void move(int pointer, glm::vec2 position);
  void up(int pointer, glm::vec2 position);
  Press* held(int pointer);
  FloatingJoystick* joystickOwning(const Entity& hit) const;
  FloatingJoystick* joystickWithAreaAt(glm::vec2 position) const;

  World* world_;
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> dispatching_;
  std::vector<Press> presses_;
  std::vector<FloatingJoystick*> joysticks_;  // live, in the order they went live
};

}  // namespace engine
