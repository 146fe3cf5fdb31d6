#pragma once
// The geometry a collider asks the physics world for, in the collider's own units; the world
// applies the entity's scale when it builds the collision shape.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The local axis a capsule runs along; saved as its number.
enum class CapsuleAxis : int { x = 0, y = 1, z = 2 };

struct ColliderShape {
  enum class Kind : std::uint8_t { sphere, box, capsule, mesh };

  Kind kind = Kind::sphere;
  float radius = 0.0f;                // sphere, capsule
  float height = 0.0f;                // capsule: end to end, caps included, along its axis
  CapsuleAxis axis = CapsuleAxis::y;  // capsule
  glm::vec3 size{0.0f};               // box: full edge lengths
  // Mesh: triangles as index triples into the vertices. Without vertices, a flat quad of
  // planeSize (x by z) facing up.
  const std::vector<glm::vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
  glm::vec2 planeSize{0.0f};
  // Keeps the world's axes whatever the entity's rotation (the capsule mover).
  bool ignoresRotation = false;
};

}  // namespace engine
