#pragma once
// The camera's movement: it glides after its target at the offset it was authored with, widens
// its view while the stick is pushed hard, shakes and kicks back on blows, and takes over for
// short flights to build sites, opening locations and the next boxes and back.
#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/core/enums.hpp"
#include "game/units/move.hpp"

class CameraMain;

class PlayerMain;
namespace Boost {
struct Data;
}

class CameraMove : public BaseUnitComponent::Move {
 public:
  // Enabled and its unit not dead.
  bool isMoving() const override;

  // The flight path of box moves: `smooth` points of a cubic curve whose two inner control points
  // are both `controlPoint`, from t = 0 up to but not including t = 1.
  static std::vector<glm::vec3> SearchPathToTargetBezier(glm::vec3 start, glm::vec3 controlPoint,
                                                         glm::vec3 end, float smooth);

  void ShakeRotate(float duration, float strenght, int vibrato);

  // Hub handlers.
  void OnShakeCameraInLocation();
  void Displacement();
  void OnLocationEngening(glm::vec3 targetPosition, bool isReturn);
  void OnFelling();
  void OnBoost(const Boost::Data& data);
  void OnExplosionBomb();
  void OnChangeTargetCamera(engine::Transform* target);
  void OnBox(glm::vec3 targetPos, glm::vec3 controlPoint, bool isReturn);
  void OnStartBuilding(glm::vec3 targetPosition, bool isActive, TypeShop typeShop);
  void OnEndBuilding(glm::vec3 targetPosition, bool isActive, TypeShop typeShop);
  void OnTutorAccumulate(glm::vec3 targetPosition, bool isActive, TypeShop typeShop);

  const glm::vec3& startDistance() const { return _startDistance; }
  const glm::vec3& returnPos() const { return _returnPos; }
  engine::Transform* target() const { return _target.get(); }
  bool isStop() const { return _isStop; }
  bool isTakeDamage() const { return _isTakeDamage; }

  int lateUpdateOrder() const override;

  static constexpr auto fields() {
    using C = CameraMove;
    return std::tuple_cat(BaseUnitComponent::Move::fields(),
                          std::tuple{engine::field("_cameraComponent", &C::_cameraComponent),
                                     engine::field("_camera", &C::_camera)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;
  void lateUpdate() override;

  engine::Ref<CameraMain> _cameraComponent;
  engine::Ref<engine::FloatingJoystick> _floatingJoystick;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<PlayerMain> _playerMain;
  engine::Ref<engine::Transform> _target;

 private:
  enum class BuildingKind { start, end, tutorAccumulate };

  void StartInit();
  // The follow step, after all per-frame updates.
  void Move();
  void Vibrate(int milliseconds);
  // Other moves take over from a running kick where it left the camera.
  void StopDisplacement();
  bool& BuildingFlag(BuildingKind kind);
  void StartBuildingMove(BuildingKind kind, glm::vec3 targetPosition, bool isActive,
                         TypeShop typeShop);

  engine::Routine DisplacementRoutine();
  engine::Routine BuildingRoutine(BuildingKind kind, glm::vec3 targetPosition, bool isActive,
                                  TypeShop typeShop);
  engine::Routine LocationRoutine(glm::vec3 targetPosition, bool isReturn);
  engine::Routine BoxRoutine(glm::vec3 targetPos, glm::vec3 controlPoint, bool isActive);

  glm::vec3 _startDistance{0.0f};
  glm::vec3 _moveVec{0.0f};
  glm::vec3 _returnPos{0.0f};
  engine::TweenHandle _tweenShakeRotate;
  engine::RoutineHandle _displacementRoutine;
  float _startFieldOfView = 0.0f;
  float _endFieldOfView = 0.0f;
  float _speedZoom = 0.0f;
  bool _isStop = false;
  bool _isLocation = false;
  bool _isBox = false;
  bool _isTakeDamage = false;
  bool _isStartBuilding = false;
  bool _isEndBuilding = false;
  bool _isTutorAccumulate = false;
};
