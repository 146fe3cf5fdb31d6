/*
 * Stores speeds, a moving flag and a starting placement; nothing here changes the transform. The
 * speeds are copied in onStart through virtual setters, so a deriving kind can adjust each value
 * as it arrives.
 */
#pragma once
// A unit's movement numbers, read from its configuration on the first frame, and the placement it
// started from.
#include <glm/gtc/quaternion.hpp>
#include <tuple>

#include "engine/core/component.hpp"
#include "game/units/main.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Move : public engine::Component, public IMove {
 public:
  // Turning and backward speed are not part of IMove, so code holding only that interface cannot
  // reach them.
  virtual float speedRotate() const { return _speedRotate; }
  virtual void setSpeedRotate(float speed) { _speedRotate = speed; }
  float speedForward() const override { return _speedForward; }
  void setSpeedForward(float speed) override { _speedForward = speed; }
  virtual float speedBackward() const { return _speedBackward; }
  virtual void setSpeedBackward(float speed) { _speedBackward = speed; }
  bool isMoving() const override { return _isMoving; }
  void setIsMoving(bool moving) override { _isMoving = moving; }

  const glm::vec3& startPos() const { return startPos_; }
  // Replaces the placement recorded in onStart; a value set before onStart is overwritten there.
  void setStartPos(const glm::vec3& position) { startPos_ = position; }
  const glm::quat& startRot() const { return startRot_; }
  void setStartRot(const glm::quat& rotation) { startRot_ = rotation; }

  static constexpr auto fields() {
    return std::tuple{engine::field("_baseUnitComponent", &Move::_baseUnitComponent)};
  }

 protected:
  void onStart() override;

  engine::Ref<Main> _baseUnitComponent;
  // The speeds stay zero until onStart or a setter runs.
  float _speedRotate = 0.0f;
  float _speedForward = 0.0f;
  float _speedBackward = 0.0f;
  bool _isMoving = false;

 private:
  glm::vec3 startPos_{0.0f};
  // The quaternion constructor takes w first, so this is the identity, meaning no rotation.
  glm::quat startRot_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace BaseUnitComponent
