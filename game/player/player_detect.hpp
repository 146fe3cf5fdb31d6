#pragma once
// The hero's detector: every frame it reports the units in a cone in front of the hero's model,
// living enemies first; it is also the one collider that world triggers recognise as the hero.
#include <optional>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/update_order.hpp"
#include "game/units/detection.hpp"

class PlayerMain;

namespace GameResourceComponent {
class Main;
}

class PlayerDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;
  // Detection goes on while the hero is disabled, not once it is dead.
  bool isDetect() const override;
  // Before the attack, which groups what this frame found.
  int updateOrder() const override { return UpdateOrder::heroDetect; }

  // Raised every frame: the living enemies in the cone when there are any, else the rest. The
  // list holds for the call only; listeners that keep units keep references.
  engine::Event<const std::vector<GameResourceComponent::Main*>&> onDetectResource;
  engine::Event<float> onHealingCamp;

  static constexpr auto fields() {
    using C = PlayerDetect;
    return std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                      engine::field("_radiusCheckTarget", &C::_radiusCheckTarget),
                      engine::field("_angleCheckTarget", &C::_angleCheckTarget)};
  }

 protected:
  void onCreate() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void CheckForwardTarget();

  engine::Ref<PlayerMain> _playerComponent;
  float _radiusCheckTarget = 0.0f;
  float _angleCheckTarget = 0.0f;  // degrees
  engine::Transform* _model = nullptr;

 private:
  // The healing a camp's detector on `other` gives; none when `other` is no camp.
  static std::optional<float> HealingCampIncrease(const engine::Collider& other);

  std::vector<engine::Collider*> colliders_;
  std::vector<GameResourceComponent::Main*> enemies_;
  std::vector<GameResourceComponent::Main*> resources_;
};
