#pragma once
// A service that lives with one world and takes part in its frame: physics, navigation,
// animation, tweens, the canvas. A world makes each kind on first use (World::system<T>()) and
// calls the phases below in the frame's fixed order; a system overrides the ones it needs.
namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  // Inside every fixed step, after the components' fixed updates: physics, trigger contacts.
  virtual void fixedStep(World&) {}
  // After fixed steps, before start hooks: pointer input to the canvas and the joystick.
  virtual void input(World&) {}
  // After routines: tweens.
  virtual void tweens(World&) {}
  // After tweens: animation (clip events, root motion) and navigation agents.
  virtual void animation(World&) {}
  // After late update: state the front end reads (e.g. world-space canvases).
  virtual void afterLateUpdate(World&) {}
  // Before the world's components get their disable and destroy hooks at unload.
  virtual void teardown(World&) {}
};

}  // namespace engine
