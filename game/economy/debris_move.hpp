#pragma once
// The flight of a debris piece: an arc to its jump point (or straight to its end point in
// direct-arc mode), then homing on the end point. It flies on unscaled time, so it keeps going
// while the game is slowed or stopped.
#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/economy/calculate_jump.hpp"
#include "game/economy/debris_main.hpp"
#include "game/pools/authored_curve.hpp"
#include "game/pools/dynamic_gui_component.hpp"

class DebrisMove : public DynamicGUIComponent::Move {
 public:
  void UpdateTarget(const glm::vec3& jumpToPoint, const glm::vec3& endPoint, bool isBezier);
  const glm::vec3& directionRotate() const { return _directionRotate; }

  static constexpr auto fields() {
    return std::tuple_cat(
        DynamicGUIComponent::Move::fields(),
        std::tuple{engine::field("_imageDynamicComponent", &DebrisMove::_imageDynamicComponent)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void update() override;
  engine::Routine Flight();

  engine::Ref<DebrisMain> _imageDynamicComponent;
  Calculate::Jump _jumpDestination;
  glm::vec3 _jumpToPoint{0.0f};
  glm::vec3 _endPoint{0.0f};
  glm::vec3 _directionRotate{0.0f};
  bool _isBezier = false;
  engine::RoutineHandle flight_;
  const AuthoredCurve* _animationCurve = nullptr;

 private:
  std::vector<glm::vec3> path_;
};
