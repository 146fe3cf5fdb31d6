#include "engine/core/world.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/content/component_type.hpp"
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
    entity.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&entity.transform_);
  } else {
    roots_.push_back(&entity);
  }
  refreshHierarchy(entity);
  return entity;
}

void World::registerComponent(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
  lateAdded_.push_back(&component);
  if (started_ && !building_ && component.entity().activeInHierarchy()) {
    activateComponent(component);
  }
}

void World::start() {
  for (Entity* root : roots_) refreshHierarchy(*root);

  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* installer = dynamic_cast<Installer*>(components_[i])) {
      guarded(*components_[i], "install bindings", [&] { installer->installBindings(container_); });
    }
  }
  for (Component* c : components_) injectInto(*c);

  started_ = true;
  std::vector<Component*> creation;
  for (Component* c : components_) {
    if (c->entity().activeInHierarchy()) creation.push_back(c);
  }
  std::stable_sort(creation.begin(), creation.end(), [](Component* a, Component* b) {
    return a->creationPriority() < b->creationPriority();
  });
  for (Component* c : creation) {
    if (c->created_ || c->destroyPending_ || !c->entity().activeInHierarchy()) continue;
    c->created_ = true;
    guarded(*c, "create", [&] { ComponentHooks::create(*c); });
  }

  std::vector<Entity*> order;
  for (Entity* root : std::vector<Entity*>(roots_)) collectSubtree(*root, order);
  for (Entity* e : order) {
    for (std::size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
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
  if (c.enabled_ && c.entity().activeInHierarchy()) enterLive(c);
}

void World::deactivateComponent(Component& c) {
  leaveLive(c);
  scheduler_.stopAll(c);
}

void World::enterLive(Component& c) {
  if (c.live_ || c.destroyPending_) return;
  c.live_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  guarded(c, "enable", [&] { ComponentHooks::enable(c); });
}

void World::leaveLive(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  guarded(c, "disable", [&] { ComponentHooks::disable(c); });
}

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
    table[&from] = &to;
    table[&from.transform_] = &to.transform_;
    for (const auto& c : from.components_) {
      const ComponentType& type = c->type();
      if (type.create == nullptr) {
        log::error("{}: type {} cannot be copied", from.path(), type.name);
        continue;
      }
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
  building_ = wasBuilding;

  // Place it, then let the hooks run: a copy of an active template comes to life in this call.
  std::erase(roots_, &root);
  root.activeInHierarchy_ = false;
  std::vector<Entity*> subtree;
  collectSubtree(root, subtree);
  for (Entity* e : subtree) e->activeInHierarchy_ = false;
  if (parent != nullptr) {
    root.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&root.transform_);
  } else {
    roots_.push_back(&root);
  }
  refreshHierarchy(root);
  return root;
}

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
  startBatch_.swap(startQueue_);
  for (Component* c : startBatch_) {
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (!c->live_ || c->started_ || c->destroyPending_) continue;
    c->started_ = true;
    guarded(*c, "start", [&] { ComponentHooks::start(*c); });
  }
  startBatch_.clear();
}

void World::fixedStep() {
  flushStarts();
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->live_ || !c->started_ || !ComponentHooks::wantsFixedUpdate(*c))
      continue;
    guarded(*c, "fixed update", [&] { ComponentHooks::fixedUpdate(*c); });
  }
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
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->live_ || !c->started_ || !ComponentHooks::wantsUpdate(*c)) continue;
    guarded(*c, "update", [&] { ComponentHooks::update(*c); });
  }
}

void World::resumeRoutines() {
  scheduler_.resumeFrame();
}

void World::lateUpdate() {
  for (Component* c : lateOrder_) {
    if (c == nullptr || !c->live_ || !c->started_ || !ComponentHooks::wantsLateUpdate(*c)) continue;
    guarded(*c, "late update", [&] { ComponentHooks::lateUpdate(*c); });
  }
}

void World::resumeEndOfFrame() {
  scheduler_.resumeEndOfFrame();
}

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
  while (!pendingDestroy_.empty()) {
    std::vector<Entity*> batch;
    batch.swap(pendingDestroy_);
    for (Entity* root : batch) destroyNow(*root);
  }
  compactLists();
}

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
      if (c->created_) guarded(*c, "destroy", [&] { ComponentHooks::destroy(*c); });
      scheduler_.forget(*c);
      std::replace(startQueue_.begin(), startQueue_.end(), c.get(),
                   static_cast<Component*>(nullptr));
    }
  }
  root.transform_.detachFromParent();
  std::erase(roots_, &root);
  const std::unordered_set<const Entity*> doomed(subtree.begin(), subtree.end());
  std::erase_if(components_, [&](Component* c) { return doomed.count(&c->entity()) != 0; });
  std::erase_if(lateOrder_, [&](Component* c) { return doomed.count(&c->entity()) != 0; });
  std::erase_if(lateAdded_, [&](Component* c) { return doomed.count(&c->entity()) != 0; });
  std::erase_if(entities_, [&](const std::unique_ptr<Entity>& e) { return doomed.count(e.get()); });
}

void World::compactLists() {
  if (lateAdded_.empty()) return;
  for (Component* c : lateAdded_) {
    const int key = c->lateUpdateOrder();
    auto at =
        std::upper_bound(lateOrder_.begin(), lateOrder_.end(), key,
                         [](int k, Component* other) { return k < other->lateUpdateOrder(); });
    lateOrder_.insert(at, c);
  }
  lateAdded_.clear();
}

void World::notifyAppPause(bool paused) {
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
      if (c->created_) guarded(*c, "destroy", [&] { ComponentHooks::destroy(*c); });
      scheduler_.forget(*c);
    }
  }
  std::vector<std::unique_ptr<Entity>> survivors;
  for (auto& owned : entities_) {
    if (kept.count(owned.get()) != 0) survivors.push_back(std::move(owned));
  }
  components_.clear();
  lateOrder_.clear();
  lateAdded_.clear();
  startQueue_.clear();
  roots_.clear();
  pendingDestroy_.clear();
  entities_.clear();
  return survivors;
}

void World::adopt(std::vector<std::unique_ptr<Entity>> kept, std::vector<Rejoin> rejoins) {
  for (auto& owned : kept) {
    Entity& e = *owned;
    e.world_ = this;
    e.serial_ = nextSerial_++;
    if (e.parent() == nullptr) roots_.push_back(&e);
    for (auto& c : e.components_) {
      c->serial_ = nextSerial_++;
      components_.push_back(c.get());
      lateAdded_.push_back(c.get());
      if (c->startQueued_) startQueue_.push_back(c.get());
    }
    entities_.push_back(std::move(owned));
  }
  compactLists();
  for (Rejoin& rejoin : rejoins) rejoin(*this);
}

}  // namespace engine
