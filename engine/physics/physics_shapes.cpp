// The Bullet shapes the physics world builds from its colliders' geometry.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace engine {

using physics_detail::Body;
using physics_detail::toBullet;

namespace {

// Bullet's default margin; smaller for small boxes, whose margin must stay inside them.
constexpr float kBoxMargin = 0.04f;
// Below this a dimension is taken as this, so no shape collapses to nothing.
constexpr float kMinimumExtent = 1e-4f;

float largestAbs(const glm::vec3& v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

void resizeBox(btBoxShape& box, const glm::vec3& half) {
  // A quarter of the smallest half edge, at most 0.04: a half edge of 0.02 gives a margin of
  // 0.005. The half edges must be positive, which the caller ensures with its minimum.
  const float margin = std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z}));
  // Set directly: the box's own setters rescale from the previous size and drift.
  box.btConvexInternalShape::setMargin(margin);
  // Bullet stores the box without its margin and adds it back around: a half edge of 0.5 is kept
  // as 0.46 plus 0.04.
  box.setImplicitShapeDimensions(toBullet(half) - btVector3(margin, margin, margin));
}

// Bullet's capsules come with their axis built in; the size is set right after.
std::unique_ptr<btCapsuleShape> makeCapsule(CapsuleAxis axis) {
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
// The axis is stored as a plain number, so a value may match none of the enumerators.
bool knownAxis(CapsuleAxis axis) {
  return axis == CapsuleAxis::x || axis == CapsuleAxis::y || axis == CapsuleAxis::z;
}
// Relies on CapsuleAxis using the same numbers as Bullet's axis index; renumbering the enum would
// break this.
CapsuleAxis axisOf(const btCapsuleShape& capsule) {
  return static_cast<CapsuleAxis>(capsule.getUpAxis());
}

// Bullet keeps the half length of the cylinder in the component along the axis and the radius in
// the others: radius 0.5 and half cylinder 0.6 along y are stored as 0.5, 0.6, 0.5.
void resizeCapsule(btCapsuleShape& capsule, float radius, float halfCylinder) {
  btVector3 dimensions(radius, radius, radius);
  dimensions[capsule.getUpAxis()] = halfCylinder;
  capsule.setImplicitShapeDimensions(dimensions);
  // A capsule's margin is its radius.
  capsule.btConvexInternalShape::setMargin(radius);
}

}  // namespace

// Brings a body's shape in line with its collider and scale. A shape of the same kind, and for
// capsules the same axis, is resized in place; otherwise it is replaced. The revision and scale it
// was fitted to are recorded in the body.
void PhysicsWorld::Impl::refit(Body& body, Collider& collider, const glm::vec3& scale) {
  ColliderShape geometry = collider.shape();
  if (geometry.kind == ColliderShape::Kind::capsule && !knownAxis(geometry.axis)) {
    log::error("{}: a capsule's axis is 0, 1 or 2 (x, y or z), not {}; it stands along y",
               collider.describe(), static_cast<int>(geometry.axis));
    geometry.axis = CapsuleAxis::y;
  }
  body.revision = collider.shapeRevision_;
  body.scale = scale;
  body.ignoresRotation = geometry.ignoresRotation;
  // A mesh is always rebuilt because its vertices are stored already scaled and its tree is built
  // over them.
  const bool rebuild = !body.shape || body.kind != geometry.kind ||
                       geometry.kind == ColliderShape::Kind::mesh ||
                       (geometry.kind == ColliderShape::Kind::capsule &&
                        axisOf(static_cast<btCapsuleShape&>(*body.shape)) != geometry.axis);
  if (rebuild) {
    // The body leaves the world and its object lets go of the shape before the shape is destroyed,
    // so nothing keeps a dangling pointer. Nothing in this method puts the body back.
    leaveWorld(body);
    body.object.setCollisionShape(nullptr);
    body.shape.reset();
    body.kind = geometry.kind;
  }
  switch (geometry.kind) {
    case ColliderShape::Kind::sphere: {
      // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with
      // scale 1, -3, 2 becomes 1.5.
      const float radius = std::max(geometry.radius, 0.0f) * largestAbs(scale);
      if (rebuild) body.shape = std::make_unique<btSphereShape>(radius);
      static_cast<btSphereShape&>(*body.shape).setUnscaledRadius(radius);
      break;
    }
    case ColliderShape::Kind::box: {
      // The absolute value lets a mirroring scale work: an edge of 2 scaled by -3 gives a half
      // edge of 3.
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
      // Height includes the caps, so the radius comes off each half. Along y, with radius 0.5,
      // height 2 and scale 1, 2, 3, the radius becomes 1.5 and the half cylinder 2 - 1.5 = 0.5. A
      // height under two radii leaves a sphere.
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
  // Only a mesh can end up without a shape, when its data is refused.
  body.valid = body.shape != nullptr;
  if (body.valid) measureReach(body);
  if (rebuild) {
    body.object.setCollisionShape(body.shape.get());
    // The flags are replaced as a whole, so a body that stops being a mesh also stops being
    // static.
    body.object.setCollisionFlags(
        geometry.kind == ColliderShape::Kind::mesh ? btCollisionObject::CF_STATIC_OBJECT : 0);
  }
}

// Shapes that look the same however the entity turns get their bounds measured once around the
// origin. For other bodies the reach is not updated, so it means something only while turnFree is
// set.
void PhysicsWorld::Impl::measureReach(Body& body) {
  body.turnFree = body.kind == ColliderShape::Kind::sphere ||
                  (body.kind == ColliderShape::Kind::capsule && body.ignoresRotation);
  if (body.turnFree) {
    body.shape->getAabb(btTransform::getIdentity(), body.reachMin, body.reachMax);
  }
}

void PhysicsWorld::Impl::buildMesh(Body& body, const Collider& collider,
                                   const ColliderShape& geometry, const glm::vec3& scale) {
  // The index array points into the two vectors without copying them, and the shape points to the
  // array. They may change only once the old shape is gone, which refit sees to before calling
  // this.
  body.meshArrays.reset();
  body.meshVertices.clear();
  body.meshIndices.clear();
  const bool authored = geometry.vertices != nullptr && !geometry.vertices->empty();
  if (authored) {
    // Whoever supplies vertices must supply an index list too; the pointer is followed unchecked.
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
    // Absolute scales keep the quad facing up, as mirroring a single axis would reverse its
    // winding.
    const float x = 0.5f * geometry.planeSize.x * std::abs(scale.x);
    const float z = 0.5f * geometry.planeSize.y * std::abs(scale.z);
    body.meshVertices = {-x, 0.0f, -z, x, 0.0f, -z, x, 0.0f, z, -x, 0.0f, z};
    // Both triangles are wound so that their normals point along positive y.
    body.meshIndices = {0, 2, 1, 0, 3, 2};
  } else {
    log::error("{}: a mesh needs vertices or a plane size; it takes part in nothing",
               collider.describe());
    return;
  }
  // Both counts are in whole items: the quad's 12 coordinates and 6 indices make 4 vertices and 2
  // triangles.
  body.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(body.meshIndices.size() / 3), body.meshIndices.data(),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(body.meshVertices.size() / 3),
      body.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  body.shape = std::make_unique<btBvhTriangleMeshShape>(body.meshArrays.get(), true);
}

}  // namespace engine
