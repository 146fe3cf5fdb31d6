#pragma once
// The world's collision service (detection only, no dynamics): holds the live colliders, answers
// sphere overlaps and rays, and each fixed step turns overlapping pairs into trigger enter and exit
// callbacks. Reached with world.system<PhysicsWorld>().
//
// Placement: colliders are brought up to date with their entities at every fixed step and once per
// frame before the start hooks and updates, so queries see where things stood at the start of the
// frame. Code that moves colliders and queries them in the same frame calls syncTransforms() first.
//
// Trigger contacts, once per fixed step (none while the time scale is 0):
//  - a pair counts when at least one side is a trigger, both are live and their layers interact;
//  - the step gathers every pair that began or ended, then calls the exits, then the enters, in
//    order of the lower and then the higher creation id; each side's entity gets the callback on
//    every component, enabled or not, while that entity is still active, so both sides are
//    served even when the first one deactivates itself;
//  - a collider placed (or enabled) inside a volume enters at the next step; one placed out of it
//    exits at the next step; one that is disabled, deactivated or destroyed while inside leaves
//    silently: its pairs are forgotten without an exit.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/transform.hpp"
#include "engine/core/world_system.hpp"
#include "engine/physics/layer_mask.hpp"

namespace engine {

class Collider;
class CapsuleMover;
class LayerContactMatrix;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Live colliders on the mask touching the ball (triggers included), in creation order. `out` is
  // cleared first; nothing is allocated once it has the capacity.
  void overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                     std::vector<Collider*>& out);
  // The nearest live collider on the mask (triggers included) along the ray. The direction need
  // not be unit length; a zero one hits nothing. A collider the ray starts inside is not hit.
  // Rays reach at most kMaxRayDistance.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, std::uint32_t layerMask);
  // Every collider the ray hits (its nearest point each), nearest first.
  void raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  std::uint32_t layerMask, std::vector<RaycastHit>& out);

  // Brings every live collider up to date with its entity's placement now.
  void syncTransforms();

  // Null: every layer interacts. The record must outlive the world (records do).
  void setContactMatrix(const LayerContactMatrix* matrix);
  const LayerContactMatrix* contactMatrix() const { return matrix_; }
  bool layersInteract(int a, int b) const;

  std::size_t liveColliderCount() const;

  static constexpr float kMaxRayDistance = 100000.0f;

  void fixedStep(World&) override;
  void input(World&) override;
  void teardown(World&) override;

 private:
  friend class Collider;
  friend class CapsuleMover;
  struct Impl;

  struct SweepHit {
    float fraction = 1.0f;  // of the way from start to end
    glm::vec3 normal{0.0f};
  };

  // Called by colliders from their hooks.
  void bind(Collider& collider);
  void attach(Collider& collider);
  void detach(Collider& collider);
  void release(Collider& collider);
  void refresh(Collider& collider);

  // The capsule mover's centre after bringing its shape up to date; null while it is not live.
  std::optional<glm::vec3> moverCentre(CapsuleMover& mover);
  // Sweeps the mover's capsule from one centre to another against the solid colliders it may
  // touch, ignoring surfaces it moves away from or along.
  std::optional<SweepHit> sweep(CapsuleMover& mover, const glm::vec3& from, const glm::vec3& to);
  void placeMover(CapsuleMover& mover);

  // Colliders of entities kept from the previous world arrive live, without an enable hook.
  void adoptKeptColliders();
  // The head of the chain of collider records on the transform's entity.
  static std::int32_t& firstColliderOf(Transform& transform) { return transform.firstCollider_; }
  static bool hasCollidersBelow(const Transform& transform) {
    return transform.collidersBelow_ != 0;
  }
  static void countCollider(Transform& transform, std::int32_t delta) {
    transform.addCollidersBelow(delta);
  }

  World* world_;
  std::unique_ptr<Impl> impl_;
  const LayerContactMatrix* matrix_ = nullptr;
  std::uint64_t nextCreationId_ = 1;
  bool adopted_ = false;
};

}  // namespace engine
