#pragma once
// The physics world's private half, shared by its three source files: the bookkeeping of
// colliders (physics_world.cpp), the Bullet shapes built from them (physics_shapes.cpp) and the
// exact tests behind the queries and the trigger step (physics_queries.cpp). Nothing outside
// those files includes it.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/placement_key.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/grouped_broadphase.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/trigger_contacts.hpp"

namespace engine {

namespace physics_detail {

inline btVector3 toBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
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
  PlacementKey<4> placed;    // the placement the collider was brought up to date with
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

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  using Body = physics_detail::Body;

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

  Body& bodyFor(const Collider& collider) {
    return *bodies[static_cast<std::size_t>(collider.body_)];
  }

  // Bookkeeping (physics_world.cpp). These, and the exact test marked inline below, run for every
  // moved collider or candidate pair; each is defined in the one file that calls it, so that it
  // compiles into its callers' loops.
  inline void enterWorld(Body& body);
  void leaveWorld(Body& body) {
    if (!body.inWorld) return;
    broadphase.park(body.entry);
    body.inWorld = false;
  }
  inline void measure(Body& body);
  // Before an exact test reads the Bullet object.
  void placeObject(Body& body) {
    if (!body.objectStale) return;
    body.object.setWorldTransform(btTransform(physics_detail::toBullet(body.rotation),
                                              physics_detail::toBullet(body.position)));
    body.objectStale = false;
  }

  // Brings a live collider's Bullet object up to date when its entity was placed, re-parented or
  // re-layered since the last time; other changes of a collider bring it up to date at once.
  inline void poll(Body& body);
  // Polls the live colliders on the transform and everything under it.
  inline void follow(Transform& transform);
  // Brings the record up to date with its collider and entity: shape, filing, bounds, and the
  // Bullet object itself unless it can wait for an exact test.
  inline void sync(Body& body);

  // Shapes (physics_shapes.cpp).
  // Makes the shape match the collider's geometry at this scale. Sizes change in place (the exact
  // tests keep no contact points that could go stale); a new kind of shape or a mesh is built
  // anew, outside the broad phase.
  void refit(Body& body, Collider& collider, const glm::vec3& scale);
  // Called once the shape is built or resized.
  void measureReach(Body& body);
  void buildMesh(Body& body, const Collider& collider, const ColliderShape& geometry,
                 const glm::vec3& scale);

  // Exact tests (physics_queries.cpp).
  // Every pair of this step that may make a trigger contact and touches, into `contacts`.
  void gatherContacts();
  // Whether two placed objects overlap.
  inline bool touching(btCollisionObject& a, btCollisionObject& b);
  // The nearest hit into `nearest`, or every collider's nearest hit into `all`.
  void castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               std::uint32_t mask, std::vector<RaycastHit>* all,
               std::optional<RaycastHit>& nearest);
  // Sweeps the mover's capsule between two centres against the solid colliders it may touch.
  std::optional<SweepHit> sweep(Body& mover, const glm::vec3& from, const glm::vec3& to);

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

}  // namespace engine
