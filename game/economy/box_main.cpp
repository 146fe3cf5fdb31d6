/*
 * Runs a box from its rise to its sinking around two counts that Init sets equal. RemoveResource
 * lowers _maxAmountResource as units are sent and TakeResource lowers _amountResource as pieces
 * land, so the two differ while pieces are in the air. Payment ends on the first count; Die then
 * reports to the build site and starts Sinking. The bounce, its replay on each landing and the
 * wobble share one handle, _tween.
 */
#include "game/economy/box_main.hpp"

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/services/vibration.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/economy/box_gui.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/pools/pool_manager.hpp"

// Pieces are thrown from where the hero stands, which only his movement knows.
#include "game/player/player_move.hpp"
// The settings window's switch silences the box's vibration too.
#include "game/ui/ui_setting.hpp"

namespace {

// The rise out of the ground and the sinking, in units and units a second of game time.
constexpr float kRiseDepth = 20.0f;
constexpr float kOvershoot = 1.5f;
constexpr float kRiseSpeed = 25.0f;
constexpr float kSettleSpeed = 10.0f;
constexpr float kSinkDepth = 50.0f;
constexpr float kSinkSpeed = 25.0f;

constexpr glm::vec3 kBounce{0.0f, -0.3f, 0.0f};
constexpr float kBounceDuration = 0.1f;
constexpr glm::vec3 kWobbleDegrees{10.0f, 10.0f, 10.0f};
constexpr float kWobbleDuration = 0.8f;
constexpr int kLandingVibration = 20;  // milliseconds

}  // namespace

NeedResourceComponent::NeedResource* BoxMain::needResourceComponent() const {
  return _needResourceComponent.get();
}

// Must run before Appearance raises the first count, 0.1 seconds after it starts. Another call
// hides the stacks again and starts counts and thresholds afresh.
void BoxMain::Init(NeedResourceComponent::NeedResource* needResourceComponent,
                   const GameResource::Data& resourceData, int amountResource) {
  _needResourceComponent = needResourceComponent;
  _resourceData = resourceData;
  _amountResource = static_cast<float>(amountResource);
  _maxAmountResource = static_cast<float>(amountResource);
  _resourceModels.clear();
  if (_model) {
    for (engine::Transform* stack : _model->children()) {
      stack->entity().setActive(false);
      _resourceModels.emplace_back(&stack->entity());
    }
  }
  // Whole units per stack, as the authored counts are whole: a box without stacks has no
  // thresholds rather than a division by nothing.
  const int stacks = static_cast<int>(_resourceModels.size());
  _amountResourceParts.clear();
  // Each threshold is what is left after one more whole share: 10 units over 3 stacks give 7, 4
  // and 1. With fewer units than stacks the share is 0, so 2 units over 3 stacks give 2, 2 and 2.
  for (int i = 0; i < stacks; ++i) {
    _amountResourceParts.push_back(
        static_cast<float>(amountResource - (amountResource / stacks) * (i + 1)));
  }
  _indexResource = 0;
}

void BoxMain::onStart() {
  startRoutine(Appearance());
}

void BoxMain::onDestroy() {
  // The tween works on the model, so it must not go on running once the box is gone.
  if (auto* tweens = world().findSystem<engine::TweenManager>()) tweens->kill(_tween);
}

void BoxMain::MakeBounce() {
  if (!_model) return;
  // Kept after it completes so that TakeResource can restart this same tween for a landing.
  _tween = world()
               .system<engine::TweenManager>()
               .punchPosition(*_model, kBounce, kBounceDuration, 1, 0.1f)
               .keepAfterCompletion();
}

engine::Routine BoxMain::Appearance() {
  MakeBounce();
  engine::Entity* shown = entity().child(0);
  if (shown != nullptr) shown->setActive(false);
  co_await engine::WaitSeconds{0.1f};
  if (shown != nullptr) shown->setActive(true);
  // Raised only after the first child is active again, so a display under it that subscribes on
  // enable hears the first count.
  UpdateResource(_amountResource);
  if (_isLocationBox) {
    // Down out of sight, then up past the placed point and back onto it.
    const glm::vec3 low = transform().position() - glm::vec3(0.0f, kRiseDepth, 0.0f);
    transform().setPosition(low);
    co_await engine::EndOfFrame{};
    // A box placed at height 0 starts at -20, climbs to 1.5 and settles back at 0, which takes
    // about 0.86 and then 0.15 seconds.
    const glm::vec3 top = low + glm::vec3(0.0f, kRiseDepth + kOvershoot, 0.0f);
    while (!engine::math::approxEqual(transform().position(), top)) {
      transform().setPosition(
          engine::math::moveTowards(transform().position(), top, kRiseSpeed * time().deltaTime()));
      co_await engine::NextFrame{};
    }
    const glm::vec3 placed = top - glm::vec3(0.0f, kOvershoot, 0.0f);
    while (!engine::math::approxEqual(transform().position(), placed)) {
      transform().setPosition(engine::math::moveTowards(transform().position(), placed,
                                                        kSettleSpeed * time().deltaTime()));
      co_await engine::NextFrame{};
    }
  }
  if (world().hasRuntime()) {
    if (engine::VibrationService* vibration = world().runtime().services().vibration) {
      vibration->init();
    }
  }
}

void BoxMain::UpdateResource(float amount) {
  onUpdateResource.raise(_resourceData.icon, amount);
}

// With 3 units owed, three calls send one each and the fourth finishes the box. With none in the
// inventory nothing is sent, and the unchanged rest is saved again.
void BoxMain::RemoveResource() {
  if (typeState() == TypeState::die) return;
  // Finished on the step after the last unit was sent, whether or not that piece has landed.
  if (_maxAmountResource <= 0.0f) {
    // Pieces may still be in the air, so the display is set to zero here rather than left at the
    // count still to land.
    UpdateResource(0.0f);
    ChangeState(TypeState::die);
    return;
  }
  if (_gameResourceManager != nullptr &&
      _gameResourceManager->checkResourceNotZero(_resourceData.resourceName)) {
    // The piece is only for show: without a pool or a piece from it the unit is paid all the same.
    PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
    if (pool != nullptr) {
      if (DebrisMain* piece =
              pool->GetDebris(_typeDebris, glm::vec3(0.0f), transform().position(), true)) {
        // Moving the piece after it was handed out works because its flight waits 0.1 seconds
        // before it plans the arc from where the piece then stands.
        piece->transform().setPosition(PlayerMove::Position);
      }
    }
    _maxAmountResource -= 1.0f;
    _gameResourceManager->RemoveResource(_resourceData, 1, false);
  }
  if (_needResourceComponent) {
    // What is saved is the count still to be sent, so a unit in the air is already paid.
    _needResourceComponent->SaveData(_resourceData.resourceName,
                                     static_cast<int>(std::trunc(_maxAmountResource)));
  }
}

void BoxMain::TakeResource() {
  if (_amountResource >= 1.0f) {
    // The test uses the count before this landing: with 10 units and a threshold of 7, the stack
    // appears on the fifth landing, when the count is 6. It loops because thresholds can be equal:
    // 2 units over 3 stacks show all three on the second landing.
    while (static_cast<std::size_t>(_indexResource) < _amountResourceParts.size() &&
           _amountResource < _amountResourceParts[static_cast<std::size_t>(_indexResource)]) {
      if (engine::Entity* stack = _resourceModels[static_cast<std::size_t>(_indexResource)].get()) {
        stack->setActive(true);
      }
      ++_indexResource;
    }
    _amountResource -= 1.0f;
  } else {
    // A piece that lands when less than one unit is missing finishes the box instead of taking the
    // count below zero.
    ChangeState(TypeState::die);
  }
  UpdateResource(_amountResource);
  world().system<engine::TweenManager>().restart(_tween);
  Vibrate(kLandingVibration);
}

void BoxMain::Vibrate(int milliseconds) {
  if (!UISetting::Vibration || !world().hasRuntime()) return;
  if (engine::VibrationService* vibration = world().runtime().services().vibration) {
    vibration->vibrate(milliseconds);
  }
}

void BoxMain::Close() {
  if (!_model) return;
  auto& tweens = world().system<engine::TweenManager>();
  // Rewound before the handle is overwritten: a half-played bounce would otherwise leave the model
  // off its place, with no handle left to reach it.
  tweens.rewind(_tween);
  _tween = tweens.punchRotation(*_model, kWobbleDegrees, kWobbleDuration, 2, 0.1f);
}

void BoxMain::Die() {
  // The site is told before the sinking starts, so it does not wait for the animation.
  if (_needResourceComponent) _needResourceComponent->BoxCompleted();
  startRoutine(Sinking());
  BaseUnitComponent::Main::Die();
}

engine::Routine BoxMain::Sinking() {
  co_await engine::WaitSeconds{0.5f};
  const glm::vec3 up = transform().position() + glm::vec3(0.0f, kOvershoot, 0.0f);
  while (!engine::math::approxEqual(transform().position(), up)) {
    transform().setPosition(
        engine::math::moveTowards(transform().position(), up, kSettleSpeed * time().deltaTime()));
    co_await engine::NextFrame{};
  }
  // The depth is measured from the raised point, so the box ends 48.5 units below where it stood.
  // The display goes off only after that.
  const glm::vec3 down = up - glm::vec3(0.0f, kSinkDepth, 0.0f);
  while (!engine::math::approxEqual(transform().position(), down)) {
    transform().setPosition(
        engine::math::moveTowards(transform().position(), down, kSinkSpeed * time().deltaTime()));
    co_await engine::NextFrame{};
  }
  if (BoxGUI* display = GetComponentFromItem<BoxGUI>()) display->entity().setActive(false);
}
