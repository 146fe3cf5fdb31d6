// The physics world's exact tests: overlaps of shape pairs (for queries and for the step's
// trigger pairs), rays and the mover's sweeps.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace engine {

using physics_detail::Body;
using physics_detail::toBullet;
using physics_detail::toGlm;

namespace {

// A sweep hit counts only on a surface the move goes into, not one it slides along.
constexpr float kFacingThreshold = -1e-3f;

// Compares the tight bounds. Boxes that only share a face still count as meeting, so this never
// drops a pair the stricter exact test would accept.
bool boundsMeet(const Body& a, const Body& b) {
  return TestAabbAgainstAabb2(a.boundsMin, a.boundsMax, b.boundsMin, b.boundsMax);
}

// The user pointer is cast unchecked: an object handed to these tests must carry its Body there.
Body* bodyOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// Whether two shapes overlap, from Bullet's exact closest-point tests.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Strictly below zero: a contact point at distance zero is surfaces meeting, not overlapping.
    if (point.getDistance() < 0.0f) touching = true;
    return 0.0f;
  }
};

}  // namespace

// Tries the cheapest test that can decide: centres for two spheres, a core distance for two convex
// shapes, Bullet's full contact test for the rest. It reads the transforms stored in the objects,
// so callers bring those up to date first.
inline bool PhysicsWorld::Impl::touching(btCollisionObject& a, btCollisionObject& b) {
  const btCollisionShape* first = a.getCollisionShape();
  const btCollisionShape* second = b.getCollisionShape();
  // Two spheres, the commonest pair (pieces flying together): their centres tell at once.
  if (first->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
      second->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar reach = static_cast<const btSphereShape*>(first)->getRadius() +
                           static_cast<const btSphereShape*>(second)->getRadius();
    // Compared squared to avoid a root. Two spheres of radius 0.5 reach 1: centres 0.9 apart give
    // 0.81 and touch, centres exactly 1 apart do not.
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
    // The distance is measured between the shapes without their margins. Two boxes with margins of
    // 0.04 whose cores are 0.05 apart therefore touch, since 0.05 is below 0.08.
    if (btGjkEpaSolver2::Distance(convexA, placeA, convexB, placeB,
                                  placeB.getOrigin() - placeA.getOrigin(), result)) {
      return result.distance < convexA->getMargin() + convexB->getMargin();
    }
    // Cores that overlap have no distance to return, so the call fails with this status. Any other
    // failure decides nothing and falls through to the contact test.
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  }
  TouchTest test;
  world.contactPairTest(&a, &b, test);
  return test.touching;
}

// Rebuilds the touching pairs between begin and finish. The tree walk meets a pair of leaves once,
// so a pair of colliders is added at most once per gathering.
void PhysicsWorld::Impl::gatherContacts() {
  contacts.begin();
  // The trees give candidates by loose bounds; the tight bounds, then the exact test decide.
  broadphase.forEachPair([&](int a, int b) { return groupsMayTouch(a, b); },
                         [&](void* first, void* second) {
                           Body& a = *static_cast<Body*>(first);
                           Body& b = *static_cast<Body*>(second);
                           if (!a.inWorld || !b.inWorld) return;
                           if (!boundsMeet(a, b)) return;
                           // The exact test reads the objects' transforms, so both are placed
                           // before it, but only after the cheap checks, so that rejected pairs
                           // skip the work.
                           placeObject(a);
                           placeObject(b);
                           if (touching(a.object, b.object)) contacts.add(*a.owner, *b.owner);
                         });
  contacts.finish();
}

// Works in two modes. With a list in all, it collects one hit per collider in whatever order the
// trees give and leaves nearest alone; with null, it keeps only the closest hit, in nearest. Input
// it cannot use adds no hit.
void PhysicsWorld::Impl::castRay(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance, std::uint32_t mask,
                                 std::vector<RaycastHit>* all, std::optional<RaycastHit>& nearest) {
  const float length = std::min(maxDistance, kMaxRayDistance);
  const float directionLength = glm::length(direction);
  // Written as negated comparisons so that NaN returns here too, along with zero and negative
  // lengths. An infinite maxDistance has already been cut to kMaxRayDistance.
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
      // The fraction runs from 0 at the origin to 1 at the far end: 0.25 of a ray 20 long is a
      // distance of 5.
      hit.distance = result.m_hitFraction * length;
      hit.point = origin + unit * hit.distance;
      hit.normal = toGlm(normalInWorldSpace ? result.m_hitNormalLocal
                                            : body->object.getWorldTransform().getBasis() *
                                                  result.m_hitNormalLocal);
      if (all == nullptr) {
        // The same callback serves every body on the ray, so lowering the closest fraction makes
        // Bullet pass over later hits that are farther away.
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
      // Still the starting fraction in this mode, as nothing here lowers it. Returning the hit's
      // own fraction would shorten the search and could lose colliders farther along.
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

// Finds the first solid surface that stops the mover's capsule on a straight way between two
// points, or nothing when the way is free or the mover has no valid shape. The points must differ,
// since the direction is their normalized difference.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::Impl::sweep(Body& mover, const glm::vec3& from,
                                                                const glm::vec3& to) {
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
      // A normal given in the body's own space is turned into the world above, so it can be
      // compared with the direction of the move.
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
  // From here on startMin and startMax bound the whole sweep, not just its start: ends covering 0
  // to 1 and 3 to 4 become 0 to 4. The search and the tight test below both use them that way.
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
        // The mover may have a leaf of its own in the trees and must not block itself.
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

// Fills out with the colliders overlapping the sphere, triggers included. A radius of zero is
// allowed; a negative or NaN one leaves the list empty. The world's single query sphere and object
// are rewritten on each call, so two calls must not run at once.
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
  // The trees yield colliders in an order that depends on their shape; sorting by creation id
  // makes the result independent of it.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->creationId() < b->creationId(); });
}

// Passing no list selects the nearest-only mode. The result is empty when nothing was hit or when
// the ray has no usable length or direction.
std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
  std::optional<RaycastHit> nearest;
  impl_->castRay(origin, direction, maxDistance, layerMask, nullptr, nearest);
  return nearest;
}

void PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask,
                              std::vector<RaycastHit>& out) {
  // Cleared before the cast, so an unusable ray gives an empty list instead of the previous call's
  // hits.
  out.clear();
  std::optional<RaycastHit> unused;
  impl_->castRay(origin, direction, maxDistance, layerMask, &out, unused);
  // Nearest first. Equal distances fall back on the creation id, so colliders hit at the same spot
  // come in a settled order.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->creationId() < b.collider->creationId();
  });
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(CapsuleMover& mover,
                                                          const glm::vec3& from,
                                                          const glm::vec3& to) {
  // The mover's body supplies the shape and the layer, while the sweep starts at the given point,
  // wherever the mover stands.
  return impl_->sweep(impl_->bodyFor(mover), from, to);
}

}  // namespace engine
