/*
 * Runs the cycle of death and regrowth of a tree or rock. Death switches detection and visual off
 * and tells the quests; the revival state brings the visual back, and the end of the emerging clip
 * brings detection back. The sibling components are looked up once in onCreate, and the handlers
 * are bound only while this component is enabled.
 */
#include "game/economy/resource_main.hpp"

#include "game/core/event_manager.hpp"
#include "game/economy/resource_animation_event.hpp"
#include "game/economy/resource_detect.hpp"
#include "game/economy/resource_visual.hpp"

void ResourceMain::onCreate() {
  setGameResourceConfigSO(_resourceConfigSO);
  setGameResourceData(data);
  GameResourceComponent::Main::onCreate();
  animationEvent_ = GetComponentFromItem<ResourceAnimationEvent>();
  detect_ = GetComponentFromItem<ResourceDetect>();
  visual_ = GetComponentFromItem<ResourceVisual>();
}

void ResourceMain::onEnable() {
  if (animationEvent_ != nullptr) {
    animationEvent_->onEndRevive.subscribe(this, &ResourceMain::OnEndRevive);
  }
  onState.subscribe(this, &ResourceMain::OnState);
}

void ResourceMain::onDisable() {
  if (animationEvent_ != nullptr) {
    animationEvent_->onEndRevive.unsubscribe(this, &ResourceMain::OnEndRevive);
  }
  onState.unsubscribe(this, &ResourceMain::OnState);
}

void ResourceMain::Die() {
  EventManager::OnDeathResourceT.raise(this);
  if (detect_ != nullptr) detect_->setEnabled(false);
  if (visual_ != nullptr) visual_->setEnabled(false);
  GameResourceComponent::Main::Die();
  // Gives the reference below something lasting to bind to when there is no config; the quest
  // events then carry an empty name.
  static const std::string kNoName;
  const std::string& name =
      _resourceConfigSO != nullptr ? _resourceConfigSO->data().resourceName : kNoName;
  EventManager::OnQuestResource.raise(name);
  EventManager::OnQuest.raise(TypeQuest::resource, name);
}

void ResourceMain::OnState(TypeState typeState) {
  // The visual returns at the start of the regrowth, while detection stays off until OnEndRevive.
  if (typeState == TypeState::revival && visual_ != nullptr) visual_->setEnabled(true);
}

// Only now may the hero target it again.
void ResourceMain::OnEndRevive() {
  if (detect_ != nullptr) detect_->setEnabled(true);
  if (_revivelEffect) _revivelEffect->play();
}
