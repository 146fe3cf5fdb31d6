#pragma once
// A world owns its entities and runs their hooks in the frame order every component relies on:
// fixed steps, input, start hooks, update, routines, late update, end-of-frame routines, then
// deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/world_system.hpp"
#include "engine/di/container.hpp"

namespace engine {

class Runtime;
class Time;

// Someone outside the components' own code who follows the components a world makes and destroys,
// so as to keep up with them without searching the world (a trace that taps every unit).
class ComponentWatcher {
 public:
  // As the component is added to its entity, before any of its hooks; template copies are told
  // before their references are filled in.
  virtual void made(Component& component) = 0;
  // Before its destroy hook, whether destroyed or torn down with the world. Components kept
  // across a world load neither leave this world nor join the next one.
  virtual void destroying(Component& component) = 0;

 protected:
  ~ComponentWatcher() = default;
};

class World {
 public:
  // Worlds that never run (the template library) have no runtime.
  World(const Time& time, std::string name, Runtime* runtime = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return *runtime_; }
  bool hasRuntime() const { return runtime_ != nullptr; }
  const Time& time() const { return *time_; }
  Container& container() { return container_; }
  Scheduler& scheduler() { return scheduler_; }

  // A new entity at the root, or under `parent` keeping zero local placement.
  Entity& createEntity(std::string name, Entity* parent = nullptr);

  // Runs the installers, injects every component (inactive ones too), then the creation hooks in
  // priority order and the enable hooks in hierarchy order. Start hooks wait for the next flush.
  void start();
  bool started() const { return started_; }

  // Copies a template subtree; references inside it point into the copy. Injection happens before
  // the copy's creation hooks, which run inside this call when the copy is active.
  Entity& instantiate(const Entity& source, Entity* parent = nullptr, bool inject = true);

  // Every component whose type is T or derives from it, in creation order.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (c == nullptr || c->destroyPending_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* hit = dynamic_cast<T*>(c)) found.push_back(hit);
    }
    return found;
  }
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (c == nullptr || c->destroyPending_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* hit = dynamic_cast<T*>(c)) return hit;
    }
    return nullptr;
  }
  template <class T>
  T* findLast(bool includeInactive = false) const {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
      Component* c = *it;
      if (c == nullptr || c->destroyPending_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* hit = dynamic_cast<T*>(c)) return hit;
    }
    return nullptr;
  }

  // The watcher is told from now on, until it stops watching or the world goes; watching twice
  // is watching once.
  void watchComponents(ComponentWatcher& watcher);
  void stopWatchingComponents(ComponentWatcher& watcher);

  Entity* findEntity(std::string_view path) const;  // "Root/Child", from the world root
  const std::vector<Entity*>& roots() const { return roots_; }
  std::size_t entityCount() const { return entities_.size(); }

  // The world's service of kind T (physics, tweens, ...), made on first use with T(World&).
  template <class T>
  T& system() {
    for (const auto& s : systems_) {
      if (auto* hit = dynamic_cast<T*>(s.get())) return *hit;
    }
    auto owned = std::make_unique<T>(*this);
    T& made = *owned;
    systems_.push_back(std::move(owned));
    return made;
  }
  template <class T>
  T* findSystem() const {
    for (const auto& s : systems_) {
      if (auto* hit = dynamic_cast<T*>(s.get())) return hit;
    }
    return nullptr;
  }

  // Frame phases, called by the runtime in order.
  void fixedStep();
  void input();
  void tweens();
  void animation();
  void flushStarts();
  void update();
  void resumeRoutines();
  void lateUpdate();
  void afterLateUpdate();
  void resumeEndOfFrame();
  void flushDestroyed();

  // Transforms placed, turned, scaled or re-parented since the last take, each once, handed to
  // `visit(Transform&)`; what hangs under a listed transform moved with it. The physics world
  // takes them at every sync, so that colliders at rest cost it nothing.
  template <class Visit>
  void takeMovedTransforms(Visit&& visit) {
    // Moves made by a visit join the end of the list and are handed out in this same take.
    for (std::size_t i = 0; i < moved_.size(); ++i) {
      Transform& transform = *moved_[i];
      transform.movedSlot_ = -1;
      visit(transform);
    }
    moved_.clear();
  }

  void notifyAppPause(bool paused);
  void notifyAppFocus(bool focused);

  enum class Unload {
    keepMarked,  // a world load: roots marked to survive are handed out untouched
    everything,  // shutting down: nothing survives
  };
  // Runs the disable then destroy hooks of everything not kept; kept roots are handed out.
  std::vector<std::unique_ptr<Entity>> teardown(Unload unload = Unload::keepMarked);
  // Kept components arrive live, without enable hooks. A system whose live components sit on kept
  // entities hands the next world a rejoin from its teardown; it runs once they are in.
  using Rejoin = std::function<void(World& next)>;
  void rejoinNextWorld(Rejoin rejoin) { rejoins_.push_back(std::move(rejoin)); }
  std::vector<Rejoin> takeRejoins() { return std::move(rejoins_); }
  // Takes in kept roots from the previous world (their components are not re-injected), then
  // runs what its systems handed over.
  void adopt(std::vector<std::unique_ptr<Entity>> kept, std::vector<Rejoin> rejoins = {});

 private:
  friend class Entity;
  friend class Component;
  friend class Transform;

  // A component's place in one frame phase, holding what the phase's loop needs to skip it
  // without reading the component: a phase walks thousands of idle components every frame.
  struct HookEntry {
    Component* component = nullptr;  // null once it left the phase (hook not overridden, gone)
    std::uint64_t serial = 0;
    std::int32_t key = 0;   // late update order; 0 in the other phases
    bool runnable = false;  // live and started
  };
  // The components of one phase in the order it calls them: ascending (key, serial). Entries
  // leave as holes, squeezed out between frames; one put in during a loop moves the loop's place
  // along with the entries after it (Walk).
  class HookList {
   public:
    void append(Component& component, std::int32_t key);
    // Puts the component in its place, unless it is there already. During the phase's loop the
    // loop reaches it this time only if that place is still ahead.
    void insert(Component& component, std::int32_t key);
    // Merges entries sorted like the list's own; equal keys keep the list's entries first.
    void merge(std::vector<HookEntry>& added);
    HookEntry* find(const Component& component, std::int32_t key);
    void drop(std::size_t index);
    void squeeze();
    void clear();
    std::vector<HookEntry>& entries() { return entries_; }

    // The phase's loop: the entry being called and the end of what it calls this time.
    struct Walk {
      std::size_t at = 0;
      std::size_t end = 0;
      bool running = false;
    };
    Walk& walk() { return walk_; }

   private:
    std::vector<HookEntry> entries_;
    Walk walk_;
    std::vector<HookEntry> merged_;  // scratch of merge, kept for its capacity
    std::size_t holes_ = 0;
  };
  template <class Call, class Wants>
  void runPhase(HookList& list, const char* what, Call call, Wants wants);
  // Brings the component's entries up to date after its live or started flag changed.
  void refreshHooks(Component& component);
  // A component joins the phases whose hooks it may override when it starts: one that never
  // starts (inactive since it was made) is in no loop.
  void joinHooks(Component& component);
  // A component woken by Component::wakeUpdate goes back into the update phase.
  void rejoinUpdate(Component& component);
  void dropHooks(const Component& component);

  void noteMoved(Transform& transform);
  void forgetMoved(Transform& transform);
  void tellDestroying(Component& component);

  void registerComponent(Component& component);
  void refreshHierarchy(Entity& entity);
  void activateComponent(Component& component);
  void deactivateComponent(Component& component);
  void enterLive(Component& component);
  void leaveLive(Component& component);
  void markDestroyed(Entity& entity);
  void destroyNow(Entity& entity);
  void collectSubtree(Entity& root, std::vector<Entity*>& out) const;
  void injectInto(Component& component);
  void compactLists();

  const Time* time_;
  Runtime* runtime_;
  std::string name_;
  Container container_;
  Scheduler scheduler_;
  // Declared before the entities so that they outlive every component's last hook.
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<std::unique_ptr<Entity>> entities_;  // creation order
  std::vector<Entity*> roots_;
  std::vector<Component*> components_;  // creation order
  HookList fixedHooks_;
  HookList updateHooks_;
  HookList lateHooks_;
  std::vector<Component*> lateAdded_;   // join lateHooks_ at the end of the frame
  std::vector<HookEntry> lateJoining_;  // scratch of that join
  std::vector<Transform*> moved_;       // see takeMovedTransforms
  std::vector<Component*> startQueue_;  // activation order
  std::vector<Component*> startBatch_;  // the flush in progress
  std::vector<Entity*> pendingDestroy_;
  std::vector<Rejoin> rejoins_;  // from this world's teardown, for the next one
  std::vector<ComponentWatcher*> watchers_;
  std::uint64_t nextSerial_ = 1;
  bool started_ = false;
  bool building_ = false;  // a template copy is being assembled: no hooks yet
  bool tearingDown_ = false;
};

}  // namespace engine
