// The world's bookkeeping: colliders joining and leaving, and following their entities. Shapes
// are built in physics_shapes.cpp; exact tests, the step's pair search among them, run in
// physics_queries.cpp.
#include "engine/physics/physics_world.hpp"

#include <new>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace engine {

using physics_detail::Body;
using physics_detail::toBullet;

namespace {

// Bullet's heap use goes through the global operator new, so whatever counts the program's
// allocations (the zero-allocation benchmarks) sees Bullet's too. Set once, before Bullet's first
// allocation; nothing else in the program uses Bullet.
void* bulletAllocate(std::size_t size) {
  return ::operator new(size);
}
void bulletFree(void* memory) {
  ::operator delete(memory);
}
void routeBulletAllocations() {
  static const bool routed = [] {
    btAlignedAllocSetCustom(bulletAllocate, bulletFree);
    return true;
  }();
  (void)routed;
}

}  // namespace

inline void PhysicsWorld::Impl::enterWorld(Body& body) {
  if (body.inWorld || !body.live || !body.valid) return;
  measure(body);
  const int group = GroupedBroadphase::groupOf(body.layer, body.trigger);
  if (!broadphase.unpark(body.entry, group, body.boundsMin, body.boundsMax)) {
    broadphase.insert(body.entry, group, body.boundsMin, body.boundsMax, &body);
  }
  body.inWorld = true;
}

inline void PhysicsWorld::Impl::measure(Body& body) {
  if (body.turnFree) {
    const btVector3 origin = toBullet(body.position);
    body.boundsMin = origin + body.reachMin;
    body.boundsMax = origin + body.reachMax;
    return;
  }
  body.shape->getAabb(body.object.getWorldTransform(), body.boundsMin, body.boundsMax);
}

inline void PhysicsWorld::Impl::poll(Body& body) {
  const Entity& entity = body.owner->entity();
  if (entity.layer() == body.layer && body.placed.matches(entity.transform())) return;
  sync(body);
}

inline void PhysicsWorld::Impl::follow(Transform& transform) {
  if (!hasCollidersBelow(transform)) return;
  for (std::int32_t at = firstColliderOf(transform); at >= 0;) {
    Body& body = *bodies[static_cast<std::size_t>(at)];
    if (body.live) poll(body);
    at = body.nextOnEntity;
  }
  for (Transform* child : transform.children()) follow(*child);
}

inline void PhysicsWorld::Impl::sync(Body& body) {
  Collider& collider = *body.owner;
  const Transform& transform = collider.transform();
  const glm::vec3 scale = transform.lossyScale();
  bool boundsChanged = false;
  if (collider.shapeRevision_ != body.revision || scale != body.scale) {
    refit(body, collider, scale);
    boundsChanged = true;
  }
  const bool trigger = collider.isTrigger();
  const int layer = collider.layer();
  if (trigger != body.trigger || layer != body.layer) {
    // The broad phase files colliders by kind and layer: re-entering re-files it.
    leaveWorld(body);
    body.trigger = trigger;
    body.layer = layer;
  }
  // A ball is the same whichever way it is turned.
  const bool unturned = body.ignoresRotation || body.kind == ColliderShape::Kind::sphere;
  const glm::quat rotation = unturned ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : transform.rotation();
  const glm::vec3 position = collider.center() == glm::vec3(0.0f)
                                 ? transform.position()
                                 : transform.transformPoint(collider.center());
  if (position != body.position || rotation != body.rotation) {
    body.position = position;
    body.rotation = rotation;
    body.objectStale = true;
    if (!body.turnFree) placeObject(body);
    boundsChanged = true;
  }
  body.placed.record(transform);
  if (!body.inWorld) {
    enterWorld(body);
  } else if (boundsChanged) {
    measure(body);
    broadphase.move(body.entry, body.boundsMin, body.boundsMax);
  }
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {
  routeBulletAllocations();
  impl_ = std::make_unique<Impl>();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::bind(Collider& collider) {
  if (collider.physics_ == this) return;
  collider.physics_ = this;
  collider.creationId_ = nextCreationId_++;
  std::int32_t slot;
  if (!impl_->freeBodies.empty()) {
    slot = impl_->freeBodies.back();
    impl_->freeBodies.pop_back();
  } else {
    slot = static_cast<std::int32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  auto body = std::make_unique<Body>();
  body->owner = &collider;
  body->object.setUserPointer(body.get());
  body->object.setActivationState(DISABLE_DEACTIVATION);
  std::int32_t& first = firstColliderOf(collider.transform());
  body->nextOnEntity = first;
  first = slot;
  countCollider(collider.transform(), 1);
  impl_->bodies[static_cast<std::size_t>(slot)] = std::move(body);
  collider.body_ = slot;
}

void PhysicsWorld::attach(Collider& collider) {
  Body& body = impl_->bodyFor(collider);
  if (body.live) return;
  body.live = true;
  ++impl_->liveCount;
  impl_->sync(body);
}

void PhysicsWorld::detach(Collider& collider) {
  Body& body = impl_->bodyFor(collider);
  if (!body.live) return;
  impl_->leaveWorld(body);
  body.live = false;
  --impl_->liveCount;
  impl_->contacts.forget(collider);
}

void PhysicsWorld::release(Collider& collider) {
  detach(collider);
  Body& body = impl_->bodyFor(collider);
  impl_->broadphase.remove(body.entry);
  for (std::int32_t* link = &firstColliderOf(collider.transform()); *link >= 0;
       link = &impl_->bodies[static_cast<std::size_t>(*link)]->nextOnEntity) {
    if (*link == collider.body_) {
      *link = body.nextOnEntity;
      break;
    }
  }
  countCollider(collider.transform(), -1);
  impl_->bodies[static_cast<std::size_t>(collider.body_)].reset();
  impl_->freeBodies.push_back(collider.body_);
  collider.body_ = -1;
  collider.physics_ = nullptr;
}

void PhysicsWorld::refresh(Collider& collider) {
  Body& body = impl_->bodyFor(collider);
  if (body.live) impl_->sync(body);
}

void PhysicsWorld::adoptKeptColliders() {
  if (adopted_) return;
  adopted_ = true;
  for (Collider* collider : world_->findAll<Collider>()) {
    if (collider->physics_ == nullptr) {
      bind(*collider);
      attach(*collider);
    }
  }
}

void PhysicsWorld::syncTransforms() {
  Impl& impl = *impl_;
  // A layer change counts as a change of the entity's transform, so it is listed too.
  world_->takeMovedTransforms([&](Transform& moved) { impl.follow(moved); });
}

void PhysicsWorld::input(World&) {
  adoptKeptColliders();
  // Nothing to do with input: this is the first phase of every frame, whatever the time scale,
  // so it is where queries get the placements the frame started with.
  syncTransforms();
}

void PhysicsWorld::fixedStep(World&) {
  adoptKeptColliders();
  syncTransforms();
  impl_->gatherContacts();
}

void PhysicsWorld::teardown(World&) {
  for (auto& body : impl_->bodies) {
    if (!body) continue;
    impl_->leaveWorld(*body);
    impl_->broadphase.remove(body->entry);
    body->owner->physics_ = nullptr;
    body->owner->body_ = -1;
    firstColliderOf(body->owner->transform()) = -1;
    countCollider(body->owner->transform(), -1);
  }
  impl_->bodies.clear();
  impl_->freeBodies.clear();
  impl_->liveCount = 0;
  impl_->contacts.clear();
}

void PhysicsWorld::setContactMatrix(const LayerContactMatrix* matrix) {
  matrix_ = matrix;
  // Pairs are searched anew at every step, so the new rows count from the next one.
  if (matrix != nullptr) {
    impl_->rows = matrix->rows();
  } else {
    impl_->rows.fill(kAllLayers);
  }
}

bool PhysicsWorld::layersInteract(int a, int b) const {
  return impl_->interacts(a, b);
}

std::size_t PhysicsWorld::liveColliderCount() const {
  return impl_->liveCount;
}

std::optional<glm::vec3> PhysicsWorld::moverCentre(CapsuleMover& mover) {
  if (mover.physics_ != this) return std::nullopt;
  Body& body = impl_->bodyFor(mover);
  if (!body.live) return std::nullopt;
  impl_->poll(body);
  return body.position;
}

void PhysicsWorld::placeMover(CapsuleMover& mover) {
  Body& body = impl_->bodyFor(mover);
  if (body.live) impl_->poll(body);
}

}  // namespace engine
