/*
 * Triggers the emerging animation on enable and shakes the model's rotation on request. The relay
 * is looked up on creation because onEnable needs it, while the shake's length and strength are
 * copied from the record once, at start.
 */
#include "game/economy/resource_visual.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/economy/resource_animation_event.hpp"

void ResourceVisual::onCreate() {
  if (_resourceComponent) {
    _resourceAnimationEvent = _resourceComponent->GetComponentFromItem<ResourceAnimationEvent>();
  }
}

void ResourceVisual::onStart() {
  if (!_resourceComponent || _resourceComponent->resourceConfigSO() == nullptr) return;
  _durationShake = _resourceComponent->resourceConfigSO()->durationShake;
  _strenght = _resourceComponent->resourceConfigSO()->strenghtShake;
}

void ResourceVisual::onEnable() {
  Visual::onEnable();
  if (_resourceAnimationEvent != nullptr) _resourceAnimationEvent->SetTrigger(_emergingName);
}

void ResourceVisual::onDestroy() {
  // The tween system may be absent here, so it is looked up and tested rather than required as in
  // ShakeRotation.
  if (engine::TweenManager* tweens = world().findSystem<engine::TweenManager>()) {
    tweens->kill(_tweenShakeRotate);
  }
}

void ResourceVisual::ShakeRotation() {
  if (!_resourceComponent || _resourceComponent->mainTransform() == nullptr) return;
  auto& tweens = world().system<engine::TweenManager>();
  // Puts the earlier shake back at its start, so that the new one does not take a half-tilted pose
  // as its rest.
  tweens.rewind(_tweenShakeRotate);
  _tweenShakeRotate = tweens
                          .shakeRotation(*_resourceComponent->mainTransform(), _durationShake,
                                         _strenght, 55, 150.0f, true)
                          .handle();
}
