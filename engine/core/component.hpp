#pragma once
// Base of everything attached to an entity. The engine calls the hooks; a component overrides only
// the ones it needs. A hook that is never overridden is dropped from its frame phase the first time
// the engine reaches it, so ten thousand idle components cost nothing per frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Entity;
class Transform;
class World;
class Time;
class Collider;
struct ComponentType;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an entity that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool created() const { return created_; }
  bool started() const { return started_; }

  const ComponentType& type() const { return *type_; }
  std::string describe() const;  // "Entity/Path.TypeName", for logs

  // Runs the routine at once up to its first wait. Ignored (and logged) while the entity is
  // inactive: a routine asked for then never runs.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  // Calls a listed method by name after `seconds` of game time. Unlike routines it survives the
  // entity's deactivation and dies only with the component.
  void invoke(std::string_view method, float seconds);

  // Updates run in ascending order of this key, then in creation order; a component whose update
  // reads what another's update produced in the same frame says so with a larger key. Constant
  // for the component's life.
  virtual int updateOrder() const { return 0; }
  // Late updates run in ascending order of this key: hero control, movers, camera, facing labels.
  virtual int lateUpdateOrder() const { return 0; }
  // Creation steps at world load run in ascending order of this key (managers first).
  virtual int creationPriority() const { return 0; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void update() { hooks_ &= ~kUpdateHook; }
  virtual void lateUpdate() { hooks_ &= ~kLateUpdateHook; }
  virtual void fixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}

  // For an update that has nothing to do until something happens to the component (an effect
  // that is not playing): called from update(), sleepUpdate() takes the component out of the
  // update phase; wakeUpdate() puts it back in its place, so the phase calls it again from the
  // next time it gets there, which may be later in the phase running now.
  void sleepUpdate();
  void wakeUpdate();

 private:
  friend class Entity;
  friend class World;
  friend class ComponentHooks;
  friend class Scheduler;

  static constexpr std::uint8_t kUpdateHook = 1;
  static constexpr std::uint8_t kLateUpdateHook = 2;
  static constexpr std::uint8_t kFixedUpdateHook = 4;
  static constexpr std::uint8_t kUpdateAsleep = 8;
  static constexpr std::uint8_t kLateAwaitsStart = 16;  // see World::joinHooks

  Entity* entity_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order within the world
  // Routines of this component not yet stopped or finished, so that stopping all of them on
  // every deactivation costs nothing for the many components that have none.
  std::uint32_t unstoppedRoutines_ = 0;
  std::uint8_t hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // between an enable hook and its matching disable hook
  bool startQueued_ = false;
  bool destroyPending_ = false;
  // The late update key the world filed this component under, to find its place again.
  std::int32_t lateKey_ = 0;
};

// The engine's door to the protected hooks; game code never uses it.
class ComponentHooks {
 public:
  static void create(Component& c) { c.onCreate(); }
  static void enable(Component& c) { c.onEnable(); }
  static void start(Component& c) { c.onStart(); }
  static void update(Component& c) { c.update(); }
  static void lateUpdate(Component& c) { c.lateUpdate(); }
  static void fixedUpdate(Component& c) { c.fixedUpdate(); }
  static void disable(Component& c) { c.onDisable(); }
  static void destroy(Component& c) { c.onDestroy(); }
  static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
  static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
  static void appPause(Component& c, bool paused) { c.onAppPause(paused); }
  static void appFocus(Component& c, bool focused) { c.onAppFocus(focused); }
  static bool wantsUpdate(const Component& c) { return c.hooks_ & Component::kUpdateHook; }
  static bool wantsLateUpdate(const Component& c) { return c.hooks_ & Component::kLateUpdateHook; }
  static bool wantsFixedUpdate(const Component& c) {
    return c.hooks_ & Component::kFixedUpdateHook;
  }
};

}  // namespace engine
