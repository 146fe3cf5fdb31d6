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
#include "engine/physics/grouped_broadphase.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/placement_key.hpp"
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
// What a sync of a moved collider reads and writes comes first, on as few cache lines as it can.
struct alignas(64) Body {
  Collider* owner = nullptr;
  // What the collider was last brought up to date with.
  glm::vec3 position{std::numeric_limits<float>::quiet_NaN()};
  int layer = 0;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{std::numeric_limits<float>::quiet_NaN()};
  std::uint32_t revision = std::numeric_limits<std::uint32_t>::max();
  std::int32_t nextOnEntity = -1;  // the next record of a collider on the same entity
  bool trigger = false;
  bool ignoresRotation = false;
  // The bounds do not turn with the collider (a ball, a mover's capsule): they are its position
  // plus the reach, without asking the shape; and its Bullet object is placed only when an exact
  // test is about to use it, since most moving pieces are never tested.
  bool turnFree = false;
  bool objectStale = false;  // the Bullet object is not yet where the collider is
  bool live = false;         // attached: enabled and on an active entity
  bool valid = false;        // has a usable shape
  bool inWorld = false;      // in the broad phase, so in queries and contacts
  PlacementKey placed;       // the placement the collider was brought up to date with
  btVector3 boundsMin{0, 0, 0};
  btVector3 boundsMax{0, 0, 0};
  GroupedBroadphase::Entry entry;
  btVector3 reachMin{0, 0, 0};
  btVector3 reachMax{0, 0, 0};

  btCollisionObject object;
  ColliderShape::Kind kind = ColliderShape::Kind::sphere;
  // Triangle data the mesh shape points into; declared before the shape, which dies first.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::unique_ptr<btCollisionShape> shape;
};

Body* bodyOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

bool boundsMeet(const Body& a, const Body& b) {
  return TestAabbAgainstAabb2(a.boundsMin, a.boundsMax, b.boundsMin, b.boundsMax);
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
  // Bullet's collision world serves only the exact tests of shape pairs; no object is ever in it.
  Impl() : dispatcher(&configuration), world(&dispatcher, &unusedBroadphase, &configuration) {
    rows.fill(kAllLayers);
    queryObject.setCollisionShape(&querySphere);
  }

  bool interacts(int a, int b) const {
    if (layerBit(a) == 0 || layerBit(b) == 0) return true;
    return (rows[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
  }
  // Whether colliders of two groups can make a trigger contact at all.
  bool groupsMayTouch(int a, int b) const {
    return (GroupedBroadphase::isTriggerGroup(a) || GroupedBroadphase::isTriggerGroup(b)) &&
           interacts(GroupedBroadphase::layerOf(a), GroupedBroadphase::layerOf(b));
  }

  bool touching(btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* first = a.getCollisionShape();
    const btCollisionShape* second = b.getCollisionShape();
    // Two spheres, the commonest pair (pieces flying together): their centres tell at once.
    if (first->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        second->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar reach = static_cast<const btSphereShape*>(first)->getRadius() +
                             static_cast<const btSphereShape*>(second)->getRadius();
      return (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length2() <
             reach * reach;
    }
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
    measure(body);
    const int group = GroupedBroadphase::groupOf(body.layer, body.trigger);
    if (!broadphase.unpark(body.entry, group, body.boundsMin, body.boundsMax)) {
      broadphase.insert(body.entry, group, body.boundsMin, body.boundsMax, &body);
    }
    body.inWorld = true;
  }
  void leaveWorld(Body& body) {
    if (!body.inWorld) return;
    broadphase.park(body.entry);
    body.inWorld = false;
  }
  void measure(Body& body) {
    if (body.turnFree) {
      const btVector3 origin = toBullet(body.position);
      body.boundsMin = origin + body.reachMin;
      body.boundsMax = origin + body.reachMax;
      return;
    }
    body.shape->getAabb(body.object.getWorldTransform(), body.boundsMin, body.boundsMax);
  }
  // Called once the shape is built or resized.
  void measureReach(Body& body) {
    body.turnFree = body.kind == ColliderShape::Kind::sphere ||
                    (body.kind == ColliderShape::Kind::capsule && body.ignoresRotation);
    if (body.turnFree) {
      body.shape->getAabb(btTransform::getIdentity(), body.reachMin, body.reachMax);
    }
  }
  // Before an exact test reads the Bullet object.
  void placeObject(Body& body) {
    if (!body.objectStale) return;
    body.object.setWorldTransform(btTransform(toBullet(body.rotation), toBullet(body.position)));
    body.objectStale = false;
  }

  // Brings a live collider's Bullet object up to date when its entity was placed, re-parented or
  // re-layered since the last time; other changes of a collider bring it up to date at once.
  void poll(Body& body) {
    const Entity& entity = body.owner->entity();
    if (entity.layer() == body.layer && body.placed.matches(entity.transform())) return;
    sync(body);
  }

  // Polls the live colliders on the transform and everything under it.
  void follow(Transform& transform) {
    if (!hasCollidersBelow(transform)) return;
    for (std::int32_t at = firstColliderOf(transform); at >= 0;) {
      Body& body = *bodies[static_cast<std::size_t>(at)];
      if (body.live) poll(body);
      at = body.nextOnEntity;
    }
    for (Transform* child : transform.children()) follow(*child);
  }

  // Brings the record up to date with its collider and entity: shape, filing, bounds, and the
  // Bullet object itself unless it can wait for an exact test.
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

  // Makes the shape match the collider's geometry at this scale. Sizes change in place (the exact
  // tests keep no contact points that could go stale); a new kind of shape or a mesh is built
  // anew, outside the broad phase.
  void refit(Body& body, Collider& collider, const glm::vec3& scale) {
    ColliderShape geometry = collider.shape();
    if (geometry.kind == ColliderShape::Kind::capsule && !knownAxis(geometry.axis)) {
      log::error("{}: a capsule's axis is 0, 1 or 2 (x, y or z), not {}; it stands along y",
                 collider.describe(), static_cast<int>(geometry.axis));
      geometry.axis = CapsuleAxis::y;
    }
    body.revision = collider.shapeRevision_;
    body.scale = scale;
    body.ignoresRotation = geometry.ignoresRotation;
    const bool rebuild = !body.shape || body.kind != geometry.kind ||
                         geometry.kind == ColliderShape::Kind::mesh ||
                         (geometry.kind == ColliderShape::Kind::capsule &&
                          axisOf(static_cast<btCapsuleShape&>(*body.shape)) != geometry.axis);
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
        // The radius follows the larger scale across the axis, the length the scale along it.
        const int along = static_cast<int>(geometry.axis);
        const float across =
            std::max(std::abs(scale[(along + 1) % 3]), std::abs(scale[(along + 2) % 3]));
        const float radius = std::max(std::max(geometry.radius, 0.0f) * across, kMinimumExtent);
        const float halfCylinder =
            std::max(geometry.height * std::abs(scale[along]) * 0.5f - radius, 0.0f);
        if (rebuild) body.shape = makeCapsule(geometry.axis);
        resizeCapsule(static_cast<btCapsuleShape&>(*body.shape), radius, halfCylinder);
        break;
      }
      case ColliderShape::Kind::mesh:
        buildMesh(body, collider, geometry, scale);
        break;
    }
    body.valid = body.shape != nullptr;
    if (body.valid) measureReach(body);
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

  // Bullet's capsules come with their axis built in; the size is set right after.
  static std::unique_ptr<btCapsuleShape> makeCapsule(CapsuleAxis axis) {
    switch (axis) {
      case CapsuleAxis::x:
        return std::make_unique<btCapsuleShapeX>(1.0f, 1.0f);
      case CapsuleAxis::z:
        return std::make_unique<btCapsuleShapeZ>(1.0f, 1.0f);
      case CapsuleAxis::y:
        break;
    }
    return std::make_unique<btCapsuleShape>(1.0f, 1.0f);
  }
  static bool knownAxis(CapsuleAxis axis) {
    return axis == CapsuleAxis::x || axis == CapsuleAxis::y || axis == CapsuleAxis::z;
  }
  static CapsuleAxis axisOf(const btCapsuleShape& capsule) {
    return static_cast<CapsuleAxis>(capsule.getUpAxis());
  }

  static void resizeCapsule(btCapsuleShape& capsule, float radius, float halfCylinder) {
    btVector3 dimensions(radius, radius, radius);
    dimensions[capsule.getUpAxis()] = halfCylinder;
    capsule.setImplicitShapeDimensions(dimensions);
    // A capsule's margin is its radius.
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
      glm::vec3 origin{0.0f};
      glm::vec3 unit{0.0f};
      float length = 0.0f;
      std::vector<RaycastHit>* all = nullptr;
      std::optional<RaycastHit>* nearest = nullptr;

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
    hits.origin = origin;
    hits.unit = unit;
    hits.length = length;
    hits.all = all;
    hits.nearest = &nearest;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * length);
    const btTransform fromPlace(btQuaternion::getIdentity(), from);
    const btTransform toPlace(btQuaternion::getIdentity(), to);
    broadphase.forEachOnRay(
        from, to,
        [&](int group) { return (layerBit(GroupedBroadphase::layerOf(group)) & mask) != 0; },
        [&](void* data) {
          Body& body = *static_cast<Body*>(data);
          if (!body.inWorld) return;
          placeObject(body);
          btCollisionWorld::rayTestSingle(fromPlace, toPlace, &body.object, body.shape.get(),
                                          body.object.getWorldTransform(), hits);
        });
  }

  // Sweeps the mover's capsule between two centres against the solid colliders it may touch.
  std::optional<SweepHit> sweep(Body& mover, const glm::vec3& from, const glm::vec3& to) {
    if (!mover.valid) return std::nullopt;
    struct Nearest : btCollisionWorld::ConvexResultCallback {
      glm::vec3 direction{0.0f};
      std::optional<SweepHit> hit;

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
    nearest.direction = glm::normalize(to - from);
    const auto* capsule = static_cast<const btConvexShape*>(mover.shape.get());
    // The mover's capsule keeps the world's axes.
    const btQuaternion unturned = btQuaternion::getIdentity();
    const btTransform start(unturned, toBullet(from));
    const btTransform end(unturned, toBullet(to));
    btVector3 startMin, startMax, endMin, endMax;
    capsule->getAabb(start, startMin, startMax);
    capsule->getAabb(end, endMin, endMax);
    startMin.setMin(endMin);
    startMax.setMax(endMax);
    // Hits count from first contact, with no penetration allowed.
    constexpr btScalar kAllowedPenetration = 0;
    // Only solid colliders block, and only those whose layer the mover's interacts with.
    broadphase.forEachInBox(
        startMin, startMax,
        [&](int group) {
          return !GroupedBroadphase::isTriggerGroup(group) &&
                 interacts(mover.layer, GroupedBroadphase::layerOf(group));
        },
        [&](void* data) {
          Body& body = *static_cast<Body*>(data);
          if (&body == &mover || !body.inWorld ||
              !TestAabbAgainstAabb2(startMin, startMax, body.boundsMin, body.boundsMax)) {
            return;
          }
          placeObject(body);
          btCollisionWorld::objectQuerySingle(capsule, start, end, &body.object, body.shape.get(),
                                              body.object.getWorldTransform(), nearest,
                                              kAllowedPenetration);
        });
    return nearest.hit;
  }

  // Declared in the order Bullet needs them built; torn down in reverse.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btSimpleBroadphase unusedBroadphase{1};
  btCollisionWorld world;
  GroupedBroadphase broadphase;
  std::array<std::uint32_t, kLayerCount> rows{};

  std::vector<std::unique_ptr<Body>> bodies;  // indexed by Collider::body_
  std::vector<std::int32_t> freeBodies;
  std::size_t liveCount = 0;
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
  Impl& impl = *impl_;
  TriggerContacts& contacts = impl.contacts;
  contacts.begin();
  // The trees give candidates by loose bounds; the tight bounds, then the exact test decide.
  impl.broadphase.forEachPair([&](int a, int b) { return impl.groupsMayTouch(a, b); },
                              [&](void* first, void* second) {
                                Body& a = *static_cast<Body*>(first);
                                Body& b = *static_cast<Body*>(second);
                                if (!a.inWorld || !b.inWorld) return;
                                if (!boundsMeet(a, b)) return;
                                impl.placeObject(a);
                                impl.placeObject(b);
                                if (impl.touching(a.object, b.object)) {
                                  contacts.add(*a.owner, *b.owner);
                                }
                              });
  contacts.finish();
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

void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                 std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0.0f)) return;
  Impl& impl = *impl_;
  impl.querySphere.setUnscaledRadius(radius);
  impl.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
  const btVector3 reach(radius, radius, radius);
  const btVector3 min = toBullet(center) - reach;
  const btVector3 max = toBullet(center) + reach;
  impl.broadphase.forEachInBox(
      min, max,
      [&](int group) { return (layerBit(GroupedBroadphase::layerOf(group)) & layerMask) != 0; },
      [&](void* data) {
        Body& body = *static_cast<Body*>(data);
        if (!body.inWorld || !TestAabbAgainstAabb2(min, max, body.boundsMin, body.boundsMax)) {
          return;
        }
        impl.placeObject(body);
        if (impl.touching(impl.queryObject, body.object)) out.push_back(body.owner);
      });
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
  impl_->poll(body);
  return body.position;
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(CapsuleMover& mover,
                                                          const glm::vec3& from,
                                                          const glm::vec3& to) {
  return impl_->sweep(impl_->bodyFor(mover), from, to);
}

void PhysicsWorld::placeMover(CapsuleMover& mover) {
  Body& body = impl_->bodyFor(mover);
  if (body.live) impl_->poll(body);
}

}  // namespace engine
