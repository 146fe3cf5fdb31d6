/*
 * Holds a world's entities and components and takes them through create, enable, start, the
 * per-frame phases, disable and destroy. entities_ owns the entities; the other lists hold plain
 * pointers, which have to go before their entity does. Changes of the active state run through
 * refreshHierarchy into enterLive and leaveLive, which queue starts and switch entries in three
 * sorted hook lists. Destruction is marked first and carried out in flushDestroyed at the end of
 * the frame. Before start() and while building_ is set, active flags change without running
 * activation hooks.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/component_type.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/guarded.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

World::World(const Time& time, std::string name, Runtime* runtime)
    : time_(&time), runtime_(runtime), name_(std::move(name)), scheduler_(time) {}

World::~World() {
  if (!tearingDown_) teardown(Unload::everything);
}

Entity& World::createEntity(std::string name, Entity* parent) {
  auto owned = std::make_unique<Entity>(*this, std::move(name));
  Entity& entity = *owned;
  entity.serial_ = nextSerial_++;
  entities_.push_back(std::move(owned));
  if (parent != nullptr) {
    entity.transform_.attachTo(parent->transform_);
  } else {
    roots_.push_back(&entity);
  }
  refreshHierarchy(entity);
  return entity;
}

void World::registerComponent(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
  for (std::size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->made(component);
  lateAdded_.push_back(&component);
  if (started_ && !building_ && component.entity().activeInHierarchy()) {
    activateComponent(component);
  }
}

// Brings the built world to life in stages: active flags, bindings, injection, create hooks by
// rising priority, then enable hooks with parents first. Bindings are complete before the first
// injection, and injection before the first create hook.
void World::start() {
  // started_ is still false, so this sets flags and runs no hooks.
  for (Entity* root : roots_) refreshHierarchy(*root);

  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* installer = dynamic_cast<Installer*>(components_[i])) {
      guarded(*components_[i], "install bindings", [&] { installer->installBindings(container_); });
    }
  }
  for (Component* c : components_) injectInto(*c);

  started_ = true;
  // A separate list, since create hooks may add components. Those are activated by
  // registerComponent, as started_ is already true.
  std::vector<Component*> creation;
  for (Component* c : components_) {
    if (c->entity().activeInHierarchy()) creation.push_back(c);
  }
  std::stable_sort(creation.begin(), creation.end(), [](Component* a, Component* b) {
    return a->creationPriority() < b->creationPriority();
  });
  for (Component* c : creation) {
    // An earlier create hook may have changed this one's state. One passed over as inactive is
    // created when its entity becomes active.
    if (c->created_ || c->destroyPending_ || !c->entity().activeInHierarchy()) continue;
    c->created_ = true;
    guarded(*c, "create", [&] { ComponentHooks::create(*c); });
  }

  std::vector<Entity*> order;
  for (Entity* root : std::vector<Entity*>(roots_)) collectSubtree(*root, order);
  for (Entity* e : order) {
    for (std::size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
      // An enable hook may switch off its own entity; the rest of its components then stay off.
      if (!e->activeInHierarchy()) break;
      if (c.created_ && c.enabled_) enterLive(c);
    }
  }
}

void World::injectInto(Component& component) {
  if (component.type_ != nullptr && component.type_->inject != nullptr) {
    component.type_->inject(component, container_);
  }
}

// Works out whether the entity is active from its own flag and its parent's state, then passes a
// change on to its components and children. It stops when nothing changed, as the children depend
// on this same value.
void World::refreshHierarchy(Entity& entity) {
  const Entity* parent = entity.parent();
  const bool should = entity.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (should == entity.activeInHierarchy_) return;
  entity.activeInHierarchy_ = should;
  if (started_ && !building_) {
    for (std::size_t i = 0; i < entity.components_.size(); ++i) {
      // A hook may flip the entity back; the nested call has then done the rest.
      if (entity.activeInHierarchy_ != should) return;
      Component& c = *entity.components_[i];
      if (should) {
        activateComponent(c);
      } else {
        deactivateComponent(c);
      }
    }
  }
  for (std::size_t i = 0; i < entity.transform_.children_.size(); ++i) {
    if (entity.activeInHierarchy_ != should) return;
    refreshHierarchy(entity.transform_.children_[i]->entity());
  }
}

void World::activateComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.created_) {
    c.created_ = true;
    guarded(c, "create", [&] { ComponentHooks::create(c); });
  }
  // Tested again because the create hook may have disabled the component or its entity. A disabled
  // component on an active entity is thus created but not enabled.
  if (c.enabled_ && c.entity().activeInHierarchy()) enterLive(c);
}

// Routines stop with the entity, but delayed calls stay pending until forget cancels them.
void World::deactivateComponent(Component& c) {
  leaveLive(c);
  scheduler_.stopAll(c);
}

void World::enterLive(Component& c) {
  if (c.live_ || c.destroyPending_) return;
  c.live_ = true;
  refreshHooks(c);
  if (!c.started_ && !c.startQueued_) {
    // Switching off and on again before the next flush queues one start, not two.
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  guarded(c, "enable", [&] { ComponentHooks::enable(c); });
}

void World::leaveLive(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  refreshHooks(c);
  guarded(c, "disable", [&] { ComponentHooks::disable(c); });
}

// Copies an entity tree in two passes. The first makes the entities and bare components and fills
// the table from source to copy; the second copies component contents with the full table at hand.
// building_ holds back activation meanwhile, injection follows, and the hooks run last.
Entity& World::instantiate(const Entity& source, Entity* parent, bool inject) {
  RemapTable table;
  std::vector<std::pair<const Component*, Component*>> pairs;
  const bool wasBuilding = building_;
  building_ = true;

  auto copyTree = [&](auto& self, const Entity& from, Entity* under) -> Entity& {
    Entity& to = createEntity(from.name(), under);
    to.activeSelf_ = from.activeSelf_;
    to.layer_ = from.layer_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    // A world matrix worked out while it was being made is stale now.
    to.transform_.world_.valid = false;
    table[&from] = &to;
    table[&from.transform_] = &to.transform_;
    for (const auto& c : from.components_) {
      const ComponentType& type = c->type();
      // Content only makes types it can make again; one added with constructor arguments cannot
      // be copied and is left out of the copy.
      if (!ISLAND_INVARIANT(type.create != nullptr)) continue;
      Component& copy = to.addComponent(type.create(), type);
      copy.enabled_ = c->enabled_;
      table[c.get()] = &copy;
      pairs.emplace_back(c.get(), &copy);
    }
    for (const Transform* child : from.transform_.children_) self(self, child->entity(), &to);
    return to;
  };
  Entity& root = copyTree(copyTree, source, nullptr);
  for (auto& [from, to] : pairs) from->type().copy(*from, *to, table);
  if (inject) {
    for (auto& [from, to] : pairs) injectInto(*to);
  }
  // Must come before refreshHierarchy below, which runs no hooks while building_ is set. Putting
  // back the old value keeps a nested call from ending the outer one's building.
  building_ = wasBuilding;

  // Place it, then let the hooks run: a copy of an active template comes to life in this call.
  std::erase(roots_, &root);
  // The flags may have become true during the copy without any hooks. Clearing them on the whole
  // subtree lets refreshHierarchy see a change; otherwise it would return at once.
  root.activeInHierarchy_ = false;
  std::vector<Entity*> subtree;
  collectSubtree(root, subtree);
  for (Entity* e : subtree) e->activeInHierarchy_ = false;
  if (parent != nullptr) {
    root.transform_.attachTo(parent->transform_);
  } else {
    roots_.push_back(&root);
  }
  refreshHierarchy(root);
  return root;
}

// Follows names separated by slashes: "a/b" takes the first root named a, then its first child
// named b. It does not go back to try a second root a if the first has no b. Inactive entities are
// found, those marked for destruction are not, and an empty path gives null.
Entity* World::findEntity(std::string_view path) const {
  const Entity* current = nullptr;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Entity* next = nullptr;
    if (current == nullptr) {
      for (Entity* r : roots_) {
        if (r->name() == part && !r->destroyPending_) {
          next = r;
          break;
        }
      }
    } else {
      for (Transform* t : current->transform_.children_) {
        if (t->entity().name() == part && !t->entity().destroyPending_) {
          next = &t->entity();
          break;
        }
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return const_cast<Entity*>(current);
}

void World::collectSubtree(Entity& root, std::vector<Entity*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform_.children_) collectSubtree(child->entity(), out);
}

void World::flushStarts() {
  if (startQueue_.empty()) return;
  // Starts queued by the hooks below land in the emptied queue and wait for the next flush.
  startBatch_.swap(startQueue_);
  for (Component* c : startBatch_) {
    if (c == nullptr) continue;
    // Cleared even if the start is skipped, so enterLive can queue the component again.
    c->startQueued_ = false;
    if (!c->live_ || c->started_ || c->destroyPending_) continue;
    c->started_ = true;
    // Comes after started_ is set, since insert works out runnable from it. The runtime flushes
    // ahead of update, so the first update follows in the same frame.
    joinHooks(*c);
    guarded(*c, "start", [&] { ComponentHooks::start(*c); });
  }
  startBatch_.clear();
}

// Calls one hook on the runnable entries in list order. The position is read again after the call,
// since an insert ahead of it moves the entry being run, and the drop must hit that same entry.
// Dropping leaves a hole, so positions do not shift during the walk.
template <class Call, class Wants>
void World::runPhase(HookList& list, const char* what, Call call, Wants wants) {
  // Entries are reached by index: a hook may put a component into the list (HookList::insert
  // keeps the walk in step), and the list may grow meanwhile.
  HookList::Walk& walk = list.walk();
  walk = {0, list.entries().size(), true};
  for (; walk.at < walk.end; ++walk.at) {
    if (!list.entries()[walk.at].runnable) continue;
    Component& c = *list.entries()[walk.at].component;
    guarded(c, what, [&] { call(c); });
    // A hook that is not overridden clears its flag on its first call: it leaves the phase. So
    // does one that went to sleep.
    if (!wants(c)) list.drop(walk.at);
  }
  walk.running = false;
}

void World::fixedStep() {
  // A frame may have several fixed steps or none; flushing here gives new components their start
  // before their first fixed update.
  flushStarts();
  runPhase(
      fixedHooks_, "fixed update", [](Component& c) { ComponentHooks::fixedUpdate(c); },
      [](const Component& c) { return ComponentHooks::wantsFixedUpdate(c); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this);
}

void World::input() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->input(*this);
}

void World::tweens() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tweens(*this);
}

void World::animation() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->animation(*this);
}

void World::afterLateUpdate() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate(*this);
}

void World::update() {
  runPhase(
      updateHooks_, "update", [](Component& c) { ComponentHooks::update(c); },
      [](const Component& c) { return ComponentHooks::wantsUpdate(c); });
}

void World::resumeRoutines() {
  scheduler_.resumeFrame();
}

void World::lateUpdate() {
  runPhase(
      lateHooks_, "late update", [](Component& c) { ComponentHooks::lateUpdate(c); },
      [](const Component& c) { return ComponentHooks::wantsLateUpdate(c); });
}

void World::resumeEndOfFrame() {
  scheduler_.resumeEndOfFrame();
}

// Flags the whole subtree at once but leaves it in place until the end of the frame. A later call
// on a flagged child returns early, so it is not queued beside its root.
void World::markDestroyed(Entity& entity) {
  if (entity.destroyPending_) return;
  std::vector<Entity*> subtree;
  collectSubtree(entity, subtree);
  for (Entity* e : subtree) {
    e->destroyPending_ = true;
    for (auto& c : e->components_) c->destroyPending_ = true;
  }
  pendingDestroy_.push_back(&entity);
}

void World::flushDestroyed() {
  // Destroy hooks may mark more entities, so batches are taken until none are left.
  while (!pendingDestroy_.empty()) {
    std::vector<Entity*> batch;
    batch.swap(pendingDestroy_);
    for (Entity* root : batch) destroyNow(*root);
  }
  compactLists();
}

// Takes a subtree out of the world and frees it. The disable hooks of the whole subtree run before
// its first destroy hook, so a destroy hook finds its neighbours already switched off.
void World::destroyNow(Entity& root) {
  std::vector<Entity*> subtree;
  collectSubtree(root, subtree);
  for (Entity* e : subtree) {
    if (e->activeInHierarchy_) {
      for (auto& c : e->components_) deactivateComponent(*c);
    }
    e->activeInHierarchy_ = false;
  }
  for (Entity* e : subtree) {
    for (auto& c : e->components_) {
      tellDestroying(*c);
      if (c->created_) guarded(*c, "destroy", [&] { ComponentHooks::destroy(*c); });
      scheduler_.forget(*c);
      std::replace(startQueue_.begin(), startQueue_.end(), c.get(),
                   static_cast<Component*>(nullptr));
      dropHooks(*c);
    }
    // Otherwise the moved list would keep a pointer to a freed transform.
    forgetMoved(e->transform_);
  }
  root.transform_.detachFromParent();
  std::erase(roots_, &root);
  const std::unordered_set<const Entity*> doomed(subtree.begin(), subtree.end());
  std::erase_if(components_, [&](Component* c) { return doomed.count(&c->entity()) != 0; });
  std::erase_if(lateAdded_, [&](Component* c) { return doomed.count(&c->entity()) != 0; });
  // Comes last because it frees the entities, and the two filters above still ask components for
  // theirs.
  std::erase_if(entities_, [&](const std::unique_ptr<Entity>& e) { return doomed.count(e.get()); });
}

// Puts the components made since the last call into the late phase with one merge, then closes
// holes. A component started in the frame it was made in therefore gets its first late update in
// the next frame.
void World::compactLists() {
  if (!lateAdded_.empty()) {
    lateJoining_.clear();
    for (Component* c : lateAdded_) {
      if (!ComponentHooks::wantsLateUpdate(*c)) continue;
      // Kept in the component, as later lookups need the very key the entry was sorted by.
      c->lateKey_ = c->lateUpdateOrder();
      if (!c->started_) {
        c->hooks_ |= Component::kLateAwaitsStart;
        continue;
      }
      lateJoining_.push_back({c, c->serial_, c->lateKey_, c->live_});
    }
    lateAdded_.clear();
    // Serials only grow, so among equal keys the newcomers go after those already there.
    std::sort(lateJoining_.begin(), lateJoining_.end(), [](const HookEntry& a, const HookEntry& b) {
      return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    // Written as (key, serial), a newcomer (0, 12) lands after (0, 7) and before (5, 3).
    lateHooks_.merge(lateJoining_);
  }
  fixedHooks_.squeeze();
  updateHooks_.squeeze();
  lateHooks_.squeeze();
}

// Expects started_ to be set. The fixed phase uses the key 0 throughout, which leaves the order to
// the serials.
void World::joinHooks(Component& c) {
  if (ComponentHooks::wantsFixedUpdate(c)) fixedHooks_.insert(c, 0);
  if (ComponentHooks::wantsUpdate(c)) updateHooks_.insert(c, c.updateOrder());
  // The late phase is joined at the end of the frame a component was made in; one that was not
  // started then takes its place now.
  if (c.hooks_ & Component::kLateAwaitsStart) {
    c.hooks_ &= ~Component::kLateAwaitsStart;
    lateHooks_.insert(c, c.lateKey_);
  }
}

void World::rejoinUpdate(Component& c) {
  // One that has not started joins at its start.
  if (c.started_ && !c.destroyPending_) updateHooks_.insert(c, c.updateOrder());
}

// Switches a component's entries on or off in place, so a disabled component returns to its old
// position in the order.
void World::refreshHooks(Component& c) {
  // Entries start out not runnable, and nothing runs before its start hook.
  if (!c.started_) return;
  if (HookEntry* entry = fixedHooks_.find(c, 0)) entry->runnable = c.live_;
  if (HookEntry* entry = updateHooks_.find(c, c.updateOrder())) entry->runnable = c.live_;
  if (HookEntry* entry = lateHooks_.find(c, c.lateKey_)) entry->runnable = c.live_;
}

void World::dropHooks(const Component& c) {
  HookList* lists[] = {&fixedHooks_, &updateHooks_, &lateHooks_};
  // These must match the keys used on insertion, so updateOrder has to give a steady value while
  // the component is listed.
  const std::int32_t keys[] = {0, c.updateOrder(), c.lateKey_};
  for (int i = 0; i < 3; ++i) {
    HookList& list = *lists[i];
    if (HookEntry* entry = list.find(c, keys[i])) {
      list.drop(static_cast<std::size_t>(entry - list.entries().data()));
    }
  }
}

// Adds without a search, so the caller must know that the entry sorts last. In adopt it does: the
// serial is the newest and the key is 0.
void World::HookList::append(Component& component, std::int32_t key) {
  entries_.push_back({&component, component.serial_, key, component.live_ && component.started_});
}

// Puts a component at its sorted place, by key and then serial. During a walk the bounds move
// along: with the walk at 2 and the end at 5, an insert at index 1 gives 3 and 6, so the same
// entry stays current, while one at index 5 gives 2 and 6 and is still reached.
void World::HookList::insert(Component& component, std::int32_t key) {
  const std::uint64_t serial = component.serial_;
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), std::pair{key, serial},
                       [](const HookEntry& e, const std::pair<std::int32_t, std::uint64_t>& k) {
                         return e.key != k.first ? e.key < k.first : e.serial < k.second;
                       });
  const bool runnable = component.live_ && component.started_;
  if (at != entries_.end() && at->key == key && at->serial == serial) {
    // Its own entry, or the hole it left there.
    if (at->component == nullptr) --holes_;
    *at = {&component, serial, key, runnable};
    return;
  }
  const auto index = static_cast<std::size_t>(at - entries_.begin());
  entries_.insert(at, {&component, serial, key, runnable});
  if (!walk_.running) return;
  if (index <= walk_.at) ++walk_.at;
  if (index <= walk_.end) ++walk_.end;
}

// Both lists must already be sorted by key and serial. The walk is not adjusted, so this belongs
// between phases.
void World::HookList::merge(std::vector<HookEntry>& added) {
  if (added.empty()) return;
  merged_.clear();
  merged_.reserve(entries_.size() + added.size());
  std::merge(entries_.begin(), entries_.end(), added.begin(), added.end(),
             std::back_inserter(merged_), [](const HookEntry& a, const HookEntry& b) {
               return a.key != b.key ? a.key < b.key : a.serial < b.serial;
             });
  entries_.swap(merged_);
  added.clear();
}

World::HookEntry* World::HookList::find(const Component& component, std::int32_t key) {
  const std::uint64_t serial = component.serial_;
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), std::pair{key, serial},
                       [](const HookEntry& e, const std::pair<std::int32_t, std::uint64_t>& k) {
                         return e.key != k.first ? e.key < k.first : e.serial < k.second;
                       });
  if (at == entries_.end() || at->component != &component) return nullptr;
  return &*at;
}

void World::HookList::drop(std::size_t index) {
  HookEntry& entry = entries_[index];
  if (entry.component == nullptr) return;
  // Key and serial stay, so the binary searches still work and insert can reuse the place. find
  // treats the hole as absent.
  entry.component = nullptr;
  entry.runnable = false;
  ++holes_;
}

void World::HookList::squeeze() {
  // Holes cost the loops a skip each; squeezing costs a pass, so wait until they are many.
  if (holes_ == 0 || holes_ * 4 < entries_.size()) return;
  std::erase_if(entries_, [](const HookEntry& e) { return e.component == nullptr; });
  holes_ = 0;
}

void World::HookList::clear() {
  entries_.clear();
  holes_ = 0;
}

void World::noteMoved(Transform& transform) {
  // The slot doubles as the listed mark: Transform::changed reports a move just while it is
  // negative.
  transform.movedSlot_ = static_cast<std::int32_t>(moved_.size());
  moved_.push_back(&transform);
}

void World::forgetMoved(Transform& transform) {
  if (transform.movedSlot_ < 0) return;
  const auto slot = static_cast<std::size_t>(transform.movedSlot_);
  // Fills the gap with the last entry: taking A from A, B, C leaves C, B. When the transform is
  // itself the last, it gets its own slot written back, so the -1 must come at the end.
  moved_[slot] = moved_.back();
  moved_[slot]->movedSlot_ = transform.movedSlot_;
  moved_.pop_back();
  transform.movedSlot_ = -1;
}

void World::watchComponents(ComponentWatcher& watcher) {
  if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end()) {
    watchers_.push_back(&watcher);
  }
}

void World::stopWatchingComponents(ComponentWatcher& watcher) {
  std::erase(watchers_, &watcher);
}

void World::tellDestroying(Component& component) {
  for (std::size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->destroying(component);
}

void World::notifyAppPause(bool paused) {
  // Taken up front, so components made by these hooks are not notified.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_) guarded(*c, "app pause", [&] { ComponentHooks::appPause(*c, paused); });
  }
}

void World::notifyAppFocus(bool focused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_) guarded(*c, "app focus", [&] { ComponentHooks::appFocus(*c, focused); });
  }
}

// Ends the world and hands back the entities to keep. The keep mark is read on roots, and a marked
// root takes its whole subtree along. Kept components get no disable or destroy hook here, and
// their routines stay in the scheduler for the next world to take over.
std::vector<std::unique_ptr<Entity>> World::teardown(Unload unload) {
  tearingDown_ = true;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->teardown(*this);
  std::vector<Entity*> doomedOrder;
  std::unordered_set<const Entity*> kept;
  for (Entity* root : roots_) {
    if (unload == Unload::keepMarked && root->keepAcrossLoads_) {
      std::vector<Entity*> subtree;
      collectSubtree(*root, subtree);
      kept.insert(subtree.begin(), subtree.end());
    } else {
      collectSubtree(*root, doomedOrder);
    }
  }
  for (Entity* e : doomedOrder) {
    for (auto& c : e->components_) deactivateComponent(*c);
  }
  for (Entity* e : doomedOrder) {
    for (auto& c : e->components_) {
      tellDestroying(*c);
      if (c->created_) guarded(*c, "destroy", [&] { ComponentHooks::destroy(*c); });
      scheduler_.forget(*c);
    }
  }
  std::vector<std::unique_ptr<Entity>> survivors;
  // Moved out before entities_ is cleared, which frees whatever is still in it.
  for (auto& owned : entities_) {
    if (kept.count(owned.get()) != 0) survivors.push_back(std::move(owned));
  }
  // Kept transforms start the next world with no pending move: their colliders join it anew.
  for (Transform* t : moved_) t->movedSlot_ = -1;
  moved_.clear();
  components_.clear();
  fixedHooks_.clear();
  updateHooks_.clear();
  lateHooks_.clear();
  lateAdded_.clear();
  startQueue_.clear();
  roots_.clear();
  pendingDestroy_.clear();
  // Comes after the loop over moved_, which writes to transforms that these entities own.
  entities_.clear();
  return survivors;
}

// Takes in kept entities as they are, without running create, enable or start hooks a second time.
// New serials place them behind this world's own components wherever the order keys are equal.
void World::adopt(std::vector<std::unique_ptr<Entity>> kept, std::vector<Rejoin> rejoins) {
  for (auto& owned : kept) {
    Entity& e = *owned;
    e.world_ = this;
    e.serial_ = nextSerial_++;
    if (e.parent() == nullptr) roots_.push_back(&e);
    for (auto& c : e.components_) {
      c->serial_ = nextSerial_++;
      components_.push_back(c.get());
      // One that has not started joins the phases at its start.
      if (c->started_) {
        if (ComponentHooks::wantsFixedUpdate(*c)) fixedHooks_.append(*c, 0);
        // Inserted, not appended: a kept component with an order key keeps its place.
        if (ComponentHooks::wantsUpdate(*c)) updateHooks_.insert(*c, c->updateOrder());
      }
      lateAdded_.push_back(c.get());
      // The old queue was cleared in teardown, so a start still owed is queued here.
      if (c->startQueued_) startQueue_.push_back(c.get());
    }
    entities_.push_back(std::move(owned));
  }
  compactLists();
  // Runs last, when the kept entities and their hook entries are in place.
  for (Rejoin& rejoin : rejoins) rejoin(*this);
}

}  // namespace engine
