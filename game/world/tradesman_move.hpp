#pragma once
// A tradesman's run to his post: his navigation agent takes him over the mesh to the target and
// the animation runs; within 0.4 units he stops, turns toward it and is in place.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "game/units/move.hpp"

class TradesmanMain;
class TradesmanAnimationEvent;

class TradesmanMove : public BaseUnitComponent::Move {
 public:
  static constexpr const char* _runName = "Run";
  static constexpr float kArrivalDistance = 0.4f;
  static constexpr float kAcceleration = 100.0f;
  static constexpr float kTurnDeadZone = 10.0f;  // degrees

  // Enabled and his state is `move`.
  bool isMoving() const override;
  // Sets the walk target and enables the agent.
  void UpdateTarget(engine::Transform* target);
  void MoveToTarget();
  // One turning step toward `direction`, about the vertical only.
  void RotateToTarget(glm::vec3 direction);

  engine::Transform* targetUnit() const { return _targetUnit.get(); }
  engine::NavMeshAgent* agent() const { return _navMeshAgent.get(); }

  static constexpr auto fields() {
    using C = TradesmanMove;
    return std::tuple_cat(
        BaseUnitComponent::Move::fields(),
        std::tuple{engine::field("_tradesmanComponent", &C::_tradesmanComponent)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void update() override;

  engine::Ref<TradesmanMain> _tradesmanComponent;
  TradesmanAnimationEvent* _tradesmanAnimationEvent = nullptr;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  engine::Ref<engine::Transform> _targetUnit;
};
