#pragma once
// The hero's stick: read once per frame after every update, turned by the camera's fixed offset
// and published as three streams (the raw direction, the heading, the point to face) that the
// hero's movement follows.
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/core/enums.hpp"
#include "game/core/late_update_order.hpp"
#include "game/player/player_detect.hpp"
#include "game/units/control.hpp"

class PlayerMain;

namespace GameResourceComponent {
class Main;
}

class PlayerControl : public BaseUnitComponent::Control {
 public:
  // Enabled, and the hero neither cut off (disable) nor dead.
  bool isControl() const override;

  void OnDetectResource(const std::vector<GameResourceComponent::Main*>& components);
  // The choice made from the first detected unit: an enemy always wins, a resource only while the
  // hero stands still.
  void OnDetectTarget(TypeObject typeofObject, engine::Transform* target);
  void Control();

  const glm::vec3& floatingJoystickV() const { return _floatingJoystickV; }
  const glm::vec3& directionV() const { return _directionV; }
  engine::Transform* targetUnit() const { return _targetUnit.get(); }

  engine::Event<glm::vec3> onJoystick;
  engine::Event<glm::vec3> onRotate;
  engine::Event<glm::vec3> onRotateToTarget;

  int lateUpdateOrder() const override { return LateUpdateOrder::heroControl; }

  static constexpr auto fields() {
    using C = PlayerControl;
    return std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                      engine::field("_offsetRotate", &C::_offsetRotate)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  engine::Ref<PlayerMain> _playerComponent;
  glm::quat _offsetRotate{1.0f, 0.0f, 0.0f, 0.0f};

 private:
  engine::Ref<engine::FloatingJoystick> _floatingJoystick;
  engine::Ref<PlayerDetect> _playerDetect;
  glm::vec3 _floatingJoystickV{0.0f};
  glm::vec3 _directionV{0.1f, 0.0f, 0.0f};
  engine::Ref<engine::Transform> _targetUnit;
};
