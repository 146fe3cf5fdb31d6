/*
 * Opens the chest when the hero's detection volume enters while the guard is absent or dead, and
 * closes it when the guard revives. _isCollision marks the chest as open and holds back a second
 * announcement until EnemyOnstate clears it. The closing lid's tween ends in OnClosed, which
 * punches the chest's scale and places a particle. The guard is listened to only between enable
 * and disable.
 */
#include "game/economy/chest_detect.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/chest_main.hpp"
#include "game/pools/pool_manager.hpp"

// Only the hero's own detection volume opens a chest.
#include "game/player/player_detect.hpp"

namespace {
const glm::vec3 kOpenLid{-120.0f, 0.0f, 0.0f};
constexpr float kLidSeconds = 1.0f;
constexpr float kPunchShare = 0.25f;
constexpr float kPunchSeconds = 0.5f;
const glm::vec3 kRevivelAbove{0.0f, 1.0f, 0.0f};
}  // namespace

BaseUnitComponent::Main* ChestDetect::baseUnitComponent() const {
  return _chestComponent.get();
}

bool ChestDetect::isDetect() const {
  const BaseUnitComponent::Main* guard = _chestComponent ? _chestComponent->enemyMain() : nullptr;
  return guard == nullptr || guard->typeState() == TypeState::die;
}

void ChestDetect::onEnable() {
  listenedGuard_ = _chestComponent ? _chestComponent->enemyMain() : nullptr;
  if (listenedGuard_) listenedGuard_->onState.subscribe(this, &ChestDetect::EnemyOnstate);
}

void ChestDetect::onDisable() {
  if (listenedGuard_) listenedGuard_->onState.unsubscribe(this, &ChestDetect::EnemyOnstate);
  listenedGuard_ = nullptr;
}

void ChestDetect::onTriggerEnter(engine::Collider& other) {
  if (other.entity().getComponent<PlayerDetect>() == nullptr) return;
  setIsDetect(isDetect());
  if (!_chestComponent || !_isDetect || _isCollision) return;
  EventManager::OnChest.raise(_chestComponent->data());
  _isCollision = true;
  if (_cap) world().system<engine::TweenManager>().rotateLocalTo(*_cap, kOpenLid, kLidSeconds);
}

void ChestDetect::EnemyOnstate(TypeState typeState) {
  if (typeState != TypeState::revival) return;
  // Cleared before the lid is looked at, so a chest without a lid can be opened again too.
  _isCollision = false;
  if (!_cap) return;
  // A revival is broadcast more than once per request; the lid closes once for all of them.
  auto& tweens = world().system<engine::TweenManager>();
  if (tweens.playing(closing_)) return;
  // Unscaled time keeps the closing at one second even while game time is slowed or stopped.
  closing_ = tweens.rotateLocalTo(*_cap, glm::vec3(0.0f), kLidSeconds)
                 .unscaled()
                 .onComplete(*this, [this] { OnClosed(); });
}

void ChestDetect::OnClosed() {
  auto& tweens = world().system<engine::TweenManager>();
  if (_chestComponent) {
    engine::Transform& chest = _chestComponent->transform();
    // Rewound before localScale is read: a punch still under way would otherwise pass its swollen
    // scale on to the next. At a resting scale of 2 the punch is 0.5.
    tweens.rewindAll(chest);
    tweens.punchScale(chest, chest.localScale() * kPunchShare, kPunchSeconds, 1, 1.0f).unscaled();
  }
  if (_poolManager != nullptr && _poolManager->poolParticle() != nullptr) {
    if (Particle* revivel = _poolManager->poolParticle()->GetParticle(TypeParticle::revivel)) {
      revivel->transform().setPosition(transform().position() + kRevivelAbove);
    }
  }
}
