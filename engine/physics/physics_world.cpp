#include "engine/physics/physics_world.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/trigger_contacts.hpp"

namespace engine {

namespace {

btVector3 toBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
btQuaternion toBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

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

// Bullet's default margin; smaller for small boxes, whose margin must stay inside them.
constexpr float kBoxMargin = 0.04f;
// Below this a dimension is taken as this, so no shape collapses to nothing.
constexpr float kMinimumExtent = 1e-4f;
// A sweep hit counts only on a surface the move goes into, not one it slides along.
constexpr float kFacingThreshold = -1e-3f;

float largestAbs(const glm::vec3& v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The world's record of one collider: its Bullet object and shape, and what they were built from.
struct Body {
  Collider* owner = nullptr;
  // Triangle data the mesh shape points into; declared before the shape, which dies first.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  ColliderShape::Kind kind = ColliderShape::Kind::sphere;

  // What the Bullet object currently reflects.
  std::uint32_t revision = std::numeric_limits<std::uint32_t>::max();
  glm::vec3 scale{std::numeric_limits<float>::quiet_NaN()};
  glm::vec3 position{std::numeric_limits<float>::quiet_NaN()};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;
  bool trigger = false;
  bool upright = false;

  bool live = false;     // attached: enabled and on an active entity
  bool valid = false;    // has a usable shape
  bool inWorld = false;  // in the Bullet world, so in queries and contacts
  std::size_t liveIndex = 0;
};

Body* bodyOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}
Body* bodyOf(const btBroadphaseProxy* proxy) {
  return bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Whether two shapes overlap, from Bullet's exact closest-point tests.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0.0f) touching = true;
    return 0.0f;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  // Only pairs with a trigger on one side whose layers interact ever reach the pair cache.
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      const Body* first = bodyOf(a);
      const Body* second = bodyOf(b);
      return first != nullptr && second != nullptr && impl->mayTouch(*first, *second);
    }
  };

  Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Pairs are found once per step, tree against tree, rather than on every bounds update; the
    // step asks for them before it reads them.
    broadphase.m_deferedcollide = true;
    // Bounds of moving colliders stretch one step ahead, so a steady mover is re-filed in the
    // tree less often.
    broadphase.m_prediction = 1.0f;
    rows.fill(kAllLayers);
    queryObject.setCollisionShape(&querySphere);
  }

  ~Impl() {
    for (auto& body : bodies) {
      if (body && body->inWorld) world.removeCollisionObject(&body->object);
    }
  }

  bool interacts(int a, int b) const {
    if (layerBit(a) == 0 || layerBit(b) == 0) return true;
    return (rows[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
  }
  bool mayTouch(const Body& a, const Body& b) const {
    return (a.trigger || b.trigger) && interacts(a.layer, b.layer);
  }

  bool touching(btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* first = a.getCollisionShape();
    const btCollisionShape* second = b.getCollisionShape();
    if (first->isConvex() && second->isConvex()) {
      // Only yes or no is wanted, so no penetration depth: the distance between the shapes'
      // cores against their margins answers it, as Bullet's own convex tests do.
      const auto* convexA = static_cast<const btConvexShape*>(first);
      const auto* convexB = static_cast<const btConvexShape*>(second);
      btGjkEpaSolver2::sResults result;
      const btTransform& placeA = a.getWorldTransform();
      const btTransform& placeB = b.getWorldTransform();
      if (btGjkEpaSolver2::Distance(convexA, placeA, convexB, placeB,
                                    placeB.getOrigin() - placeA.getOrigin(), result)) {
        return result.distance < convexA->getMargin() + convexB->getMargin();
      }
      if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    TouchTest test;
    world.contactPairTest(&a, &b, test);
    return test.touching;
  }

  Body& bodyFor(const Collider& collider) {
    return *bodies[static_cast<std::size_t>(collider.body_)];
  }

  void enterWorld(Body& body) {
    if (body.inWorld || !body.live || !body.valid) return;
    world.addCollisionObject(&body.object);
    body.inWorld = true;
  }
  void leaveWorld(Body& body) {
    if (!body.inWorld) return;
    world.removeCollisionObject(&body.object);
    body.inWorld = false;
  }

  // Brings the Bullet object up to date with its collider and entity.
  void sync(Body& body) {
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
      // The pair filter judged this object's pairs with the old values; re-entering re-judges.
      leaveWorld(body);
      body.trigger = trigger;
      body.layer = layer;
    }
    const glm::quat rotation =
        body.upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : transform.rotation();
    const glm::vec3 position = collider.center() == glm::vec3(0.0f)
                                   ? transform.position()
                                   : transform.transformPoint(collider.center());
    if (position != body.position || rotation != body.rotation) {
      body.position = position;
      body.rotation = rotation;
      body.object.setWorldTransform(btTransform(toBullet(rotation), toBullet(position)));
      boundsChanged = true;
    }
    if (!body.inWorld) {
      enterWorld(body);
    } else if (boundsChanged) {
      world.updateSingleAabb(&body.object);
    }
  }

  // Makes the shape match the collider's geometry at this scale. Sizes change in place (the exact
  // tests keep no contact points that could go stale); a new kind of shape or a mesh is built
  // anew, outside the Bullet world.
  void refit(Body& body, Collider& collider, const glm::vec3& scale) {
    const ColliderShape geometry = collider.shape();
    body.revision = collider.shapeRevision_;
    body.scale = scale;
    body.upright = geometry.upright;
    const bool rebuild =
        !body.shape || body.kind != geometry.kind || geometry.kind == ColliderShape::Kind::mesh;
    if (rebuild) {
      leaveWorld(body);
      body.object.setCollisionShape(nullptr);
      body.shape.reset();
      body.kind = geometry.kind;
    }
    switch (geometry.kind) {
      case ColliderShape::Kind::sphere: {
        const float radius = std::max(geometry.radius, 0.0f) * largestAbs(scale);
        if (rebuild) body.shape = std::make_unique<btSphereShape>(radius);
        static_cast<btSphereShape&>(*body.shape).setUnscaledRadius(radius);
        break;
      }
      case ColliderShape::Kind::box: {
        const glm::vec3 half = glm::max(glm::abs(geometry.size * scale) * 0.5f, kMinimumExtent);
        if (rebuild) body.shape = std::make_unique<btBoxShape>(toBullet(half));
        resizeBox(static_cast<btBoxShape&>(*body.shape), half);
        break;
      }
      case ColliderShape::Kind::capsule: {
        const float radius = std::max(
            std::max(geometry.radius, 0.0f) * std::max(std::abs(scale.x), std::abs(scale.z)),
            kMinimumExtent);
        const float halfCylinder =
            std::max(geometry.height * std::abs(scale.y) * 0.5f - radius, 0.0f);
        if (rebuild) body.shape = std::make_unique<btCapsuleShape>(radius, 2.0f * halfCylinder);
        resizeCapsule(static_cast<btCapsuleShape&>(*body.shape), radius, halfCylinder);
        break;
      }
      case ColliderShape::Kind::mesh:
        buildMesh(body, collider, geometry, scale);
        break;
    }
    body.valid = body.shape != nullptr;
    if (rebuild) {
      body.object.setCollisionShape(body.shape.get());
      body.object.setCollisionFlags(
          geometry.kind == ColliderShape::Kind::mesh ? btCollisionObject::CF_STATIC_OBJECT : 0);
    }
  }

  static void resizeBox(btBoxShape& box, const glm::vec3& half) {
    const float margin = std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z}));
    // Set directly: the box's own setters rescale from the previous size and drift.
    box.btConvexInternalShape::setMargin(margin);
    box.setImplicitShapeDimensions(toBullet(half) - btVector3(margin, margin, margin));
  }

  static void resizeCapsule(btCapsuleShape& capsule, float radius, float halfCylinder) {
    // A capsule's margin is its radius.
    capsule.setImplicitShapeDimensions(btVector3(radius, halfCylinder, radius));
    capsule.btConvexInternalShape::setMargin(radius);
  }

  void buildMesh(Body& body, const Collider& collider, const ColliderShape& geometry,
                 const glm::vec3& scale) {
    body.meshArrays.reset();
    body.meshVertices.clear();
    body.meshIndices.clear();
    const bool authored = geometry.vertices != nullptr && !geometry.vertices->empty();
    if (authored) {
      const std::vector<int>& indices = *geometry.indices;
      const auto vertexCount = static_cast<int>(geometry.vertices->size());
      const bool wellFormed = !indices.empty() && indices.size() % 3 == 0 &&
                              std::all_of(indices.begin(), indices.end(),
                                          [&](int i) { return i >= 0 && i < vertexCount; });
      if (!wellFormed) {
        log::error(
            "{}: a mesh needs index triples naming its {} vertices; it takes part in "
            "nothing",
            collider.describe(), vertexCount);
        return;
      }
      for (const glm::vec3& v : *geometry.vertices) {
        const glm::vec3 scaled = v * scale;
        body.meshVertices.insert(body.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
      }
      body.meshIndices = indices;
    } else if (geometry.planeSize.x > 0.0f && geometry.planeSize.y > 0.0f) {
      const float x = 0.5f * geometry.planeSize.x * std::abs(scale.x);
      const float z = 0.5f * geometry.planeSize.y * std::abs(scale.z);
      body.meshVertices = {-x, 0.0f, -z, x, 0.0f, -z, x, 0.0f, z, -x, 0.0f, z};
      body.meshIndices = {0, 2, 1, 0, 3, 2};
    } else {
      log::error("{}: a mesh needs vertices or a plane size; it takes part in nothing",
                 collider.describe());
      return;
    }
    body.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(body.meshIndices.size() / 3), body.meshIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(body.meshVertices.size() / 3),
        body.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    body.shape = std::make_unique<btBvhTriangleMeshShape>(body.meshArrays.get(), true);
  }

  // The nearest hit into `nearest`, or every collider's nearest hit into `all`.
  void castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               std::uint32_t mask, std::vector<RaycastHit>* all,
               std::optional<RaycastHit>& nearest) {
    const float length = std::min(maxDistance, kMaxRayDistance);
    const float directionLength = glm::length(direction);
    if (!(length > 0.0f) || !(directionLength > 0.0f)) return;
    const glm::vec3 unit = direction / directionLength;

    struct Hits : btCollisionWorld::RayResultCallback {
      std::uint32_t mask = 0;
      glm::vec3 origin{0.0f};
      glm::vec3 unit{0.0f};
      float length = 0.0f;
      std::vector<RaycastHit>* all = nullptr;
      std::optional<RaycastHit>* nearest = nullptr;

      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = bodyOf(proxy);
        return body != nullptr && (layerBit(body->layer) & mask) != 0;
      }

      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                               bool normalInWorldSpace) override {
        // Bullet's ray test never reports a convex shape the ray starts inside, and triangles
        // have no inside: the start-inside rule holds without a test of our own.
        Body* body = bodyOf(result.m_collisionObject);
        RaycastHit hit;
        hit.collider = body->owner;
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = toGlm(normalInWorldSpace ? result.m_hitNormalLocal
                                              : body->object.getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal);
        if (all == nullptr) {
          m_closestHitFraction = result.m_hitFraction;
          m_collisionObject = result.m_collisionObject;
          *nearest = hit;
          return result.m_hitFraction;
        }
        // A mesh reports every triangle it is hit on; keep its nearest.
        auto same = std::find_if(all->begin(), all->end(),
                                 [&](const RaycastHit& h) { return h.collider == hit.collider; });
        if (same == all->end()) {
          all->push_back(hit);
        } else if (hit.distance < same->distance) {
          *same = hit;
        }
        return m_closestHitFraction;
      }
    } hits;
    hits.mask = mask;
    hits.origin = origin;
    hits.unit = unit;
    hits.length = length;
    hits.all = all;
    hits.nearest = &nearest;
    world.rayTest(toBullet(origin), toBullet(origin + unit * length), hits);
  }

  // Sweeps the mover's capsule between two centres against the solid colliders it may touch.
  std::optional<SweepHit> sweep(Body& mover, const glm::vec3& from, const glm::vec3& to) {
    if (!mover.valid) return std::nullopt;
    struct Nearest : btCollisionWorld::ConvexResultCallback {
      const Impl* impl = nullptr;
      const Body* mover = nullptr;
      glm::vec3 direction{0.0f};
      std::optional<SweepHit> hit;

      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = bodyOf(proxy);
        return body != nullptr && body != mover && !body->trigger &&
               impl->interacts(mover->layer, body->layer);
      }

      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                               bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        const glm::vec3 n = glm::normalize(toGlm(normal));
        // Surfaces the move leaves or slides along do not stop it.
        if (!(glm::dot(n, direction) < kFacingThreshold)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = SweepHit{result.m_hitFraction, n};
        return result.m_hitFraction;
      }
    } nearest;
    nearest.impl = this;
    nearest.mover = &mover;
    nearest.direction = glm::normalize(to - from);
    const btQuaternion upright = btQuaternion::getIdentity();
    world.convexSweepTest(static_cast<const btConvexShape*>(mover.shape.get()),
                          btTransform(upright, toBullet(from)), btTransform(upright, toBullet(to)),
                          nearest);
    return nearest.hit;
  }

  // Declared in the order Bullet needs them built; torn down in reverse.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  PairFilter filter;
  std::array<std::uint32_t, kLayerCount> rows{};

  std::vector<std::unique_ptr<Body>> bodies;  // indexed by Collider::body_
  std::vector<std::int32_t> freeBodies;
  std::vector<Body*> live;
  TriggerContacts contacts;

  // The ball of an overlap query; never in the world.
  btSphereShape querySphere{1.0f};
  btCollisionObject queryObject;
};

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
  impl_->bodies[static_cast<std::size_t>(slot)] = std::move(body);
  collider.body_ = slot;
}

void PhysicsWorld::attach(Collider& collider) {
  Body& body = impl_->bodyFor(collider);
  if (body.live) return;
  body.live = true;
  body.liveIndex = impl_->live.size();
  impl_->live.push_back(&body);
  impl_->sync(body);
}

void PhysicsWorld::detach(Collider& collider) {
  Body& body = impl_->bodyFor(collider);
  if (!body.live) return;
  impl_->leaveWorld(body);
  body.live = false;
  Body* last = impl_->live.back();
  impl_->live[body.liveIndex] = last;
  last->liveIndex = body.liveIndex;
  impl_->live.pop_back();
  impl_->contacts.forget(collider);
}

void PhysicsWorld::release(Collider& collider) {
  detach(collider);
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
  for (Body* body : impl_->live) impl_->sync(*body);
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
  impl_->world.computeOverlappingPairs();
  TriggerContacts& contacts = impl_->contacts;
  contacts.begin();
  // The cache holds broad-phase candidates only; the exact test decides.
  btBroadphasePairArray& pairs =
      impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphaseProxy* first = pairs[i].m_pProxy0;
    const btBroadphaseProxy* second = pairs[i].m_pProxy1;
    // The cache keeps pairs by padded bounds, and drops stale ones lazily; the proxies' own
    // bounds are tight, so most pairs that cannot touch end here.
    if (!TestAabbAgainstAabb2(first->m_aabbMin, first->m_aabbMax, second->m_aabbMin,
                              second->m_aabbMax)) {
      continue;
    }
    Body* a = bodyOf(first);
    Body* b = bodyOf(second);
    if (!impl_->mayTouch(*a, *b) || !impl_->touching(a->object, b->object)) continue;
    contacts.add(*a->owner, *b->owner);
  }
  contacts.finish();
}

void PhysicsWorld::teardown(World&) {
  for (auto& body : impl_->bodies) {
    if (!body) continue;
    impl_->leaveWorld(*body);
    body->owner->physics_ = nullptr;
    body->owner->body_ = -1;
  }
  impl_->bodies.clear();
  impl_->freeBodies.clear();
  impl_->live.clear();
  impl_->contacts.clear();
}

void PhysicsWorld::setContactMatrix(const LayerContactMatrix* matrix) {
  matrix_ = matrix;
  if (matrix != nullptr) {
    impl_->rows = matrix->rows();
  } else {
    impl_->rows.fill(kAllLayers);
  }
  // Pairs already in the cache were judged by the old matrix.
  for (Body* body : impl_->live) {
    impl_->leaveWorld(*body);
    impl_->enterWorld(*body);
  }
}

bool PhysicsWorld::layersInteract(int a, int b) const {
  return impl_->interacts(a, b);
}

std::size_t PhysicsWorld::liveColliderCount() const {
  return impl_->live.size();
}

void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                 std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0.0f)) return;
  struct Candidates : btBroadphaseAabbCallback {
    Impl* impl;
    std::uint32_t mask;
    std::vector<Collider*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      Body* body = bodyOf(proxy);
      if ((layerBit(body->layer) & mask) != 0 && impl->touching(impl->queryObject, body->object)) {
        out->push_back(body->owner);
      }
      return true;
    }
  } candidates;
  candidates.impl = impl_.get();
  candidates.mask = layerMask;
  candidates.out = &out;
  impl_->querySphere.setUnscaledRadius(radius);
  impl_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
  const btVector3 reach(radius, radius, radius);
  impl_->broadphase.aabbTest(toBullet(center) - reach, toBullet(center) + reach, candidates);
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->creationId() < b->creationId(); });
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
  std::optional<RaycastHit> nearest;
  impl_->castRay(origin, direction, maxDistance, layerMask, nullptr, nearest);
  return nearest;
}

void PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask,
                              std::vector<RaycastHit>& out) {
  out.clear();
  std::optional<RaycastHit> unused;
  impl_->castRay(origin, direction, maxDistance, layerMask, &out, unused);
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->creationId() < b.collider->creationId();
  });
}

std::optional<glm::vec3> PhysicsWorld::moverCentre(CapsuleMover& mover) {
  if (mover.physics_ != this) return std::nullopt;
  Body& body = impl_->bodyFor(mover);
  if (!body.live) return std::nullopt;
  impl_->sync(body);
  return body.position;
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(CapsuleMover& mover,
                                                          const glm::vec3& from,
                                                          const glm::vec3& to) {
  return impl_->sweep(impl_->bodyFor(mover), from, to);
}

void PhysicsWorld::placeMover(CapsuleMover& mover) {
  impl_->sync(impl_->bodyFor(mover));
}

}  // namespace engine
