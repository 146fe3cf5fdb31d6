#pragma once
// How a rare crystal moves: a jump along an arc to where it was aimed, then its model floats up
// and down and spins. Both run on unscaled time, so a crystal keeps floating behind a window
// that stopped the game.
#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "game/economy/calculate_jump.hpp"
#include "game/units/move.hpp"

class RareCrystalMain;

class RareCrystalMove : public BaseUnitComponent::Move {
 public:
  // Starts a jump to the point; a crystal that is not active keeps the point for its first frame
  // and jumps nowhere.
  void UpdateJumpToTarget(const glm::vec3& jumpToPoint);
  const glm::vec3& jumpDestination() const { return _jumpDestination; }
  float levitationSpeed() const { return _levitationSpeed; }
  float rotateSpeed() const { return _rotateSpeed; }

  static constexpr auto fields() {
    using C = RareCrystalMove;
    return std::tuple{engine::field("_rareCrystalComponent", &C::_rareCrystalComponent),
                      engine::field("_isMove", &C::_isMove),
                      engine::field("_isRotate", &C::_isRotate)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void update() override;
  engine::Routine Jump();

  engine::Ref<RareCrystalMain> _rareCrystalComponent;
  bool _isMove = true;    // float up and down
  bool _isRotate = true;  // spin about the model's forward axis
  Calculate::Jump _calculateJump;
  engine::Ref<engine::Transform> _model;
  glm::vec3 _jumpDestination{0.0f};  // zero: no jump asked for
  glm::vec3 _levitationUpV{0.0f};    // the model's upper float point, local
  engine::RoutineHandle jump_;
  float _smooth = 0.0f;
  float _height = 0.0f;
  float _levitationSpeed = 0.0f;  // fraction of the way per second
  float _rotateSpeed = 0.0f;      // degrees per second
  bool _isLevitationUp = false;

 private:
  void Levitate(engine::Transform& model, float deltaTime);
  std::vector<glm::vec3> path_;  // reused from one jump to the next
};
