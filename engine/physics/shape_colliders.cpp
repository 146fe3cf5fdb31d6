/*
 * Holds the geometry of the sphere, box, capsule and mesh colliders. Setters store first and call
 * shapeChanged() last, so a shape() read from there on sees the new values. Values are stored
 * unchecked and unscaled.
 */
#include <algorithm>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine {

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::sphere;
  s.radius = radius_;
  return s;
}

void BoxCollider::setSize(const glm::vec3& size) {
  size_ = size;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::box;
  s.size = size_;
  return s;
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis axis) {
  axis_ = axis;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.radius = radius_;
  s.height = height_;
  s.axis = axis_;
  return s;
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

void MeshCollider::setPlane(const glm::vec2& size) {
  // With both arrays emptied, the plane size is the only geometry left; setMesh keeps that size,
  // so a description can carry both.
  vertices_.clear();
  indices_.clear();
  planeSize_ = size;
  shapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::mesh;
  // Points at the collider's own arrays without copying, so the description must not outlive the
  // collider, and later setter calls show through it.
  s.vertices = &vertices_;
  s.indices = &indices_;
  s.planeSize = planeSize_;
  return s;
}

}  // namespace engine
