/*
 * Drives the camera after the per-frame updates: normally Move() eases it towards the target plus
 * a fixed offset, while hub events start shakes, a kick-back or scripted flights run as
 * coroutines. The flights share `_isStop`, which halts the follow step, and hold a running flag
 * per kind, which turns away repeats. `_returnPos` is written only by the follow step, so during a
 * flight it keeps the spot the camera left, and the return flight heads there. An outward flight
 * takes control from the player and leaves `_isStop` set; the matching return flight gives both
 * back.
 */
#include "game/camera/camera_move.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/services/vibration.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/camera/camera_main.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/late_update_order.hpp"
#include "game/player/player_main.hpp"

// The settings window's switch silences the camera's vibrations.
#include "game/ui/ui_setting.hpp"

namespace {

// Flight speeds in units a second; the kick's on game time, the flights' on the unscaled clock.
constexpr float kKickSpeed = 15.0f;
// At 15 units a second this depth takes about 1/30 s out and as long back, so a whole kick lasts
// roughly 0.07 s.
constexpr float kKickDepth = 0.5f;
constexpr float kBuildingSpeedThere = 8.0f;
constexpr float kBuildingSpeedBack = 10.0f;
constexpr float kLocationSpeedThere = 15.0f;
constexpr float kLocationSpeedBack = 20.0f;
constexpr float kBoxSpeed = 30.0f;
constexpr float kBoxSmooth = 30.0f;

constexpr float kShakeRandomness = 90.0f;

}  // namespace

// A missing camera unit counts as not moving, which also keeps Move() from calling ChangeState
// through an empty reference.
bool CameraMove::isMoving() const {
  return enabled() && _cameraComponent && _cameraComponent->typeState() != TypeState::die;
}

int CameraMove::lateUpdateOrder() const {
  return LateUpdateOrder::camera;
}

void CameraMove::onCreate() {
  _baseUnitComponent = _cameraComponent.get();
  _floatingJoystick = world().findFirst<engine::FloatingJoystick>(/*includeInactive=*/true);
  if (!_camera) _camera = entity().getComponent<engine::Camera>();
  _playerMain = world().findFirst<PlayerMain>(/*includeInactive=*/true);
}

void CameraMove::onEnable() {
  EventManager::OnShakeCameraInLocation.subscribe(this, &CameraMove::OnShakeCameraInLocation);
  EventManager::OnPlayerTakeDamage.subscribe(this, &CameraMove::Displacement);
  EventManager::OnLocationEngening.subscribe(this, &CameraMove::OnLocationEngening);
  EventManager::OnFelling.subscribe(this, &CameraMove::OnFelling);
  EventManager::OnBoost.subscribe(this, &CameraMove::OnBoost);
  EventManager::OnExplosionBomb.subscribe(this, &CameraMove::OnExplosionBomb);
  EventManager::OnChangeTargetCamera.subscribe(this, &CameraMove::OnChangeTargetCamera);
  EventManager::OnBox.subscribe(this, &CameraMove::OnBox);
  EventManager::OnStartBuilding.subscribe(this, &CameraMove::OnStartBuilding);
  EventManager::OnEndBuilding.subscribe(this, &CameraMove::OnEndBuilding);
  EventManager::OnTutorAccumulate.subscribe(this, &CameraMove::OnTutorAccumulate);
}

void CameraMove::onDisable() {
  EventManager::OnShakeCameraInLocation.unsubscribe(this, &CameraMove::OnShakeCameraInLocation);
  EventManager::OnPlayerTakeDamage.unsubscribe(this, &CameraMove::Displacement);
  EventManager::OnLocationEngening.unsubscribe(this, &CameraMove::OnLocationEngening);
  EventManager::OnFelling.unsubscribe(this, &CameraMove::OnFelling);
  EventManager::OnBoost.unsubscribe(this, &CameraMove::OnBoost);
  EventManager::OnExplosionBomb.unsubscribe(this, &CameraMove::OnExplosionBomb);
  EventManager::OnChangeTargetCamera.unsubscribe(this, &CameraMove::OnChangeTargetCamera);
  EventManager::OnBox.unsubscribe(this, &CameraMove::OnBox);
  EventManager::OnStartBuilding.unsubscribe(this, &CameraMove::OnStartBuilding);
  EventManager::OnEndBuilding.unsubscribe(this, &CameraMove::OnEndBuilding);
  EventManager::OnTutorAccumulate.unsubscribe(this, &CameraMove::OnTutorAccumulate);
  // Deactivation ends every routine; flags left set would refuse every later move of their kind.
  _isLocation = _isBox = _isTakeDamage = false;
  _isStartBuilding = _isEndBuilding = _isTutorAccumulate = false;
}

void CameraMove::onStart() {
  BaseUnitComponent::Move::onStart();
  StartInit();
  if (world().hasRuntime()) {
    if (engine::VibrationService* vibration = world().runtime().services().vibration) {
      vibration->init();
    }
  }
}

// Fixes the follow offset and the resting view from the scene as it stands at start. With the
// camera at (0, 10, -8) and the hero at (0, 0, 2) the offset is (0, 10, -10). Without a hero there
// is no target, and Move() stays idle until one is set.
void CameraMove::StartInit() {
  // The hero's root is where its movement keeps it, so its placement is the hero's position.
  if (_playerMain) {
    _startDistance = transform().position() - _playerMain->transform().position();
    _target = &_playerMain->transform();
  }
  // Without a config `_speedZoom` keeps its 0, so the zoom step in Move() leaves the field of view
  // as it is.
  if (const CameraConfigSO* config =
          _cameraComponent ? _cameraComponent->cameraConfigSO() : nullptr) {
    _speedZoom = config->speedZoom;
    _endFieldOfView = config->endFieldOfView;
  }
  if (_camera) _startFieldOfView = _camera->fieldOfView();
}

void CameraMove::onDestroy() {
  // The shake tween turns this transform, so it must not outlive the component; the tween system
  // is looked up with a check because it may be absent.
  if (auto* tweens = world().findSystem<engine::TweenManager>()) tweens->kill(_tweenShakeRotate);
}

void CameraMove::lateUpdate() {
  Move();
}

void CameraMove::Move() {
  _isMoving = isMoving();
  // Flights and the kick move the transform themselves, so the follow step yields to them;
  // returning here also leaves `_returnPos` untouched.
  if (!_isMoving || _isStop || _isTakeDamage) return;
  // A target that is gone hands the camera back to the hero.
  if (!_target && _playerMain) _target = &_playerMain->transform();
  if (!_target) return;

  const float deltaTime = time().deltaTime();
  // The blend factor is rate times frame time: with a rate of 5 and a 0.02 s frame a tenth of the
  // remaining gap closes, so the camera slows as it nears its goal.
  _moveVec = _target->position() + _startDistance;
  transform().setPosition(
      engine::math::lerp(transform().position(), _moveVec, speedForward() * deltaTime));

  if (_camera) {
    float stick = 0.0f;
    if (_floatingJoystick) {
      // The axes are summed, so 0.7 across and 0.4 up give 1.1 and select the end view, while a
      // lone axis at exactly 1.0 does not.
      stick = std::abs(_floatingJoystick->Horizontal()) + std::abs(_floatingJoystick->Vertical());
    }
    const float goal = stick > 1.0f ? _endFieldOfView : _startFieldOfView;
    _camera->setFieldOfView(
        engine::math::lerp(_camera->fieldOfView(), goal, _speedZoom * deltaTime));
  }

  _cameraComponent->ChangeState(TypeState::move);
  // Return flights end at this point, so it is recorded after the step, from where the camera
  // really is rather than from the goal `_moveVec`.
  _returnPos = transform().position();
}

void CameraMove::Vibrate(int milliseconds) {
  if (!UISetting::Vibration || !world().hasRuntime()) return;
  if (engine::VibrationService* vibration = world().runtime().services().vibration) {
    vibration->vibrate(milliseconds);
  }
}

void CameraMove::ShakeRotate(float duration, float strenght, int vibrato) {
  auto& tweens = world().system<engine::TweenManager>();
  // The previous shake is rewound first, so a new one begins from the undisturbed rotation and
  // repeated blows do not add up to a lasting tilt.
  tweens.rewind(_tweenShakeRotate);
  _tweenShakeRotate =
      tweens.shakeRotation(transform(), duration, strenght, vibrato, kShakeRandomness, true);
}

void CameraMove::OnShakeCameraInLocation() {
  ShakeRotate(0.3f, 1.0f, 5);
  Vibrate(50);
}

void CameraMove::OnFelling() {
  ShakeRotate(0.05f, 0.1f, 1);
  Vibrate(30);
}

void CameraMove::OnBoost(const Boost::Data&) {
  ShakeRotate(0.07f, 0.7f, 1);
  Vibrate(50);
}

void CameraMove::OnExplosionBomb() {
  ShakeRotate(0.025f, 0.5f, 1);
  Vibrate(30);
}

void CameraMove::OnChangeTargetCamera(engine::Transform* target) {
  if (target != nullptr) {
    _target = target;
  } else if (_playerMain) {
    _target = &_playerMain->transform();
  } else {
    _target = nullptr;
  }
}

void CameraMove::StopDisplacement() {
  stopRoutine(_displacementRoutine);
  _displacementRoutine = {};
  // A stopped routine never reaches its own last line, so the flag is cleared here; left set, it
  // would block the follow step and later kicks.
  _isTakeDamage = false;
}

void CameraMove::Displacement() {
  // A location or box flight, or a kick already under way, drops the new kick; building flights do
  // not.
  if (_isLocation || _isBox || _isTakeDamage) return;
  stopRoutine(_displacementRoutine);
  _displacementRoutine = startRoutine(DisplacementRoutine());
}

engine::Routine CameraMove::DisplacementRoutine() {
  _isTakeDamage = true;
  co_await engine::EndOfFrame{};
  // The kick moves the camera by its own offset rather than to fixed points, so a flight running
  // at the same time is not pulled back to where the kick began and both reach their ends.
  const glm::vec3 point = -transform().forward() * kKickDepth;
  glm::vec3 offset{0.0f};
  // Applies only the difference between the old and the new offset. With a 1/60 s frame the first
  // step out is 0.25 and the second reaches 0.5.
  auto stepTo = [this, &offset](const glm::vec3& goal) {
    // The kick itself runs on game time, unlike the cinematic flights.
    const glm::vec3 next = engine::math::moveTowards(offset, goal, kKickSpeed * time().deltaTime());
    transform().translate(next - offset);
    offset = next;
  };
  while (!engine::math::approxEqual(offset, point)) {
    stepTo(point);
    co_await engine::NextFrame{};
  }
  while (!engine::math::approxEqual(offset, glm::vec3(0.0f))) {
    stepTo(glm::vec3(0.0f));
    co_await engine::NextFrame{};
  }
  _isTakeDamage = false;
}

// Yields the flag itself, not a copy, so StartBuildingMove() can test it and BuildingRoutine() can
// set and clear it.
bool& CameraMove::BuildingFlag(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::start:
      return _isStartBuilding;
    case BuildingKind::end:
      return _isEndBuilding;
    case BuildingKind::tutorAccumulate:
      break;
  }
  return _isTutorAccumulate;
}

void CameraMove::StartBuildingMove(BuildingKind kind, glm::vec3 targetPosition, bool isActive,
                                   TypeShop typeShop) {
  if (BuildingFlag(kind)) return;
  StopDisplacement();
  startRoutine(BuildingRoutine(kind, targetPosition, isActive, typeShop));
}

void CameraMove::OnStartBuilding(glm::vec3 targetPosition, bool isActive, TypeShop typeShop) {
  StartBuildingMove(BuildingKind::start, targetPosition, isActive, typeShop);
}

void CameraMove::OnEndBuilding(glm::vec3 targetPosition, bool isActive, TypeShop typeShop) {
  StartBuildingMove(BuildingKind::end, targetPosition, isActive, typeShop);
}

void CameraMove::OnTutorAccumulate(glm::vec3 targetPosition, bool isActive, TypeShop typeShop) {
  StartBuildingMove(BuildingKind::tutorAccumulate, targetPosition, isActive, typeShop);
}

// Flies to the target when `isActive`, otherwise back to `_returnPos`. At 8 units a second 16
// units take 2 s out, and at 10 they take 1.6 s back, besides the half-second wait before either.
engine::Routine CameraMove::BuildingRoutine(BuildingKind kind, glm::vec3 targetPosition,
                                            bool isActive, TypeShop typeShop) {
  bool& running = BuildingFlag(kind);
  _isStop = true;
  running = true;
  co_await engine::EndOfFrame{};
  if (isActive) EventManager::OnActiveControlInPlayer.raise(false);
  co_await engine::WaitSeconds{0.5f};
  const glm::vec3 goal = isActive ? targetPosition : _returnPos;
  const float speed = isActive ? kBuildingSpeedThere : kBuildingSpeedBack;
  while (!engine::math::approxEqual(transform().position(), goal)) {
    // Unscaled time lets the flight go on when game time is slowed or stopped.
    transform().setPosition(engine::math::moveTowards(transform().position(), goal,
                                                      speed * time().unscaledDeltaTime()));
    co_await engine::NextFrame{};
  }
  // Cleared before the events go out, so a handler that asks for this kind of flight again is not
  // refused.
  running = false;
  if (isActive) {
    switch (kind) {
      case BuildingKind::start:
        EventManager::OnActiveSelfHelpUI.raise(typeShop);
        break;
      case BuildingKind::end:
        co_await engine::WaitSeconds{0.5f};
        EventManager::OnActiveSelfShopUI.raise(typeShop, true);
        break;
      case BuildingKind::tutorAccumulate:
        EventManager::OnShadow.raise(typeShop);
        break;
    }
  } else {
    EventManager::OnActiveControlInPlayer.raise(true);
  }
  // After a flight to a target the camera stays there until a return move releases it.
  _isStop = isActive;
}

void CameraMove::OnLocationEngening(glm::vec3 targetPosition, bool isReturn) {
  if (_isLocation) return;
  StopDisplacement();
  startRoutine(LocationRoutine(targetPosition, isReturn));
}

engine::Routine CameraMove::LocationRoutine(glm::vec3 targetPosition, bool isReturn) {
  _isStop = true;
  _isLocation = true;
  co_await engine::EndOfFrame{};
  // `isReturn` true is the flight to the location.
  if (isReturn) {
    EventManager::OnActiveControlInPlayer.raise(false);
  } else {
    co_await engine::WaitSeconds{1.0f};
  }
  const glm::vec3 goal = isReturn ? targetPosition : _returnPos;
  const float speed = isReturn ? kLocationSpeedThere : kLocationSpeedBack;
  while (!engine::math::approxEqual(transform().position(), goal)) {
    transform().setPosition(engine::math::moveTowards(transform().position(), goal,
                                                      speed * time().unscaledDeltaTime()));
    co_await engine::NextFrame{};
  }
  _isLocation = false;
  if (isReturn) {
    EventManager::OnEndCameraMoveOnLocation.raise();
  } else {
    EventManager::OnActiveControlInPlayer.raise(true);
  }
  _isStop = isReturn;
}

void CameraMove::OnBox(glm::vec3 targetPos, glm::vec3 controlPoint, bool isReturn) {
  // Also refused during a location flight, since both would set the position each frame.
  if (_isBox || _isLocation) return;
  StopDisplacement();
  startRoutine(BoxRoutine(targetPos, controlPoint, isReturn));
}

// OnBox() passes its `isReturn` as `isActive`: true is the flight to `targetPos`, false the way
// back to `_returnPos`.
engine::Routine CameraMove::BoxRoutine(glm::vec3 targetPos, glm::vec3 controlPoint, bool isActive) {
  _isStop = true;
  _isBox = true;
  co_await engine::EndOfFrame{};
  if (isActive) {
    EventManager::OnActiveControlInPlayer.raise(false);
    co_await engine::WaitSeconds{0.5f};
  } else {
    co_await engine::WaitSeconds{2.0f};
  }
  const glm::vec3 goal = isActive ? targetPos : _returnPos;
  const std::vector<glm::vec3> path =
      SearchPathToTargetBezier(transform().position(), controlPoint, goal, kBoxSmooth);
  // The path stops short of its end, so the flight ends a step before the goal.
  for (std::size_t next = 0; next < path.size();) {
    if (engine::math::approxEqual(transform().position(), goal)) break;
    transform().setPosition(engine::math::moveTowards(transform().position(), path[next],
                                                      kBoxSpeed * time().unscaledDeltaTime()));
    // At most one point is passed per frame, and the first equals the start, so the 30 points take
    // at least 30 frames unless the goal is met sooner.
    if (engine::math::approxEqual(transform().position(), path[next])) ++next;
    co_await engine::NextFrame{};
  }
  _isBox = false;
  if (isActive) {
    EventManager::OnEndCameraMoveOnLocation.raise();
  } else {
    co_await engine::WaitSeconds{0.5f};
    EventManager::OnActiveControlInPlayer.raise(true);
    _isStop = false;
  }
}

std::vector<glm::vec3> CameraMove::SearchPathToTargetBezier(glm::vec3 start, glm::vec3 controlPoint,
                                                            glm::vec3 end, float smooth) {
  // Written as a negated comparison so that NaN fails it too; infinity is caught separately,
  // because casting it to an integer is undefined.
  if (!(smooth >= 1.0f) || !std::isfinite(smooth)) return {};
  const auto count = static_cast<std::size_t>(smooth);
  std::vector<glm::vec3> path(count, glm::vec3(0.0f));
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / smooth;
    if (t >= 1.0f) break;
    // Giving the control point twice pulls the curve strongly towards it: at t = 0.5 its weight is
    // 0.75 and each end's 0.125, so a control height of 8 over ends at 0 gives 6.
    path[i] = engine::math::bezier(start, controlPoint, controlPoint, end, t);
  }
  return path;
}
