#include "game/ui/ui_quest.hpp"

#include <string>
#include <string_view>

#include "engine/core/decimal_format.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/game_resource_manager.hpp"

namespace {

// Text and Image take their strings by value: comparing first keeps an unchanged card from copying
// its text or sprite id at every counted event.
void showText(engine::Text& text, std::string_view shown) {
  if (text.text() != shown) text.setText(std::string(shown));
}

void showSprite(engine::Image& image, std::string_view id) {
  if (image.sprite() != id) image.setSprite(std::string(id));
}

std::string_view idOf(const engine::Sprite* sprite) {
  return sprite != nullptr ? std::string_view(sprite->id()) : std::string_view();
}

}  // namespace

void UIQuest::onCreate() {
  _baseScale = transform().localScale();
  if (_progressBar) _baseProgressBar = _progressBar->sprite();
  if (_rewardBtn) _rewardBtn->onClick.subscribe(this, &UIQuest::TakeRewardBtn);
  SetRewardInteractable(false);
}

void UIQuest::onDestroy() {
  if (_rewardBtn) _rewardBtn->onClick.unsubscribe(this, &UIQuest::TakeRewardBtn);
}

void UIQuest::onEnable() {
  auto& tweens = world().system<engine::TweenManager>();
  transform().setLocalScale(glm::vec3(0.0f));
  tweens.scaleTo(transform(), _baseScale, kAppearDuration).unscaled();
}

// A payment cut short by the card's deactivation does not resume in this run; the saved record
// still names the finished task, so after a restart the next event of its kind pays it.
void UIQuest::onDisable() {
  world().system<engine::TweenManager>().killAll(transform());
  payment_ = {};
}

void UIQuest::UpdateGUI(const QuestData& shown) {
  data = shown;
  if (_description) showText(*_description, data.description);
  if (_amount) {
    _amount->setText(engine::formatDecimal(data.current, 0) + "/" +
                     engine::formatDecimal(data.target, 0));
  }
  if (_price) _price->setText(std::to_string(data.reward));
  if (_resourceIcon) {
    showSprite(*_resourceIcon, idOf(data.resourceData.icon));
  }
  if (_progressBar) {
    // A target of 0 is reached at once: the bar is full rather than divided by nothing.
    const float fill = data.target > 0.0f ? data.current / data.target : 1.0f;
    auto& tweens = world().system<engine::TweenManager>();
    tweens.kill(fill_);
    fill_ = tweens.tweenFloat(*_progressBar, &engine::Image::fillAmount,
                              &engine::Image::setFillAmount, fill, kFillDuration);
  }
}

void UIQuest::Completed(const QuestData::Completed& done) {
  if (_doneIcon) _doneIcon->entity().setActive(true);
  if (_progressBar) {
    showSprite(*_progressBar, idOf(done.progressBar));
  }
}

void UIQuest::NotCompleted() {
  if (_doneIcon) _doneIcon->entity().setActive(false);
  SetRewardInteractable(false);
  if (_progressBar) showSprite(*_progressBar, _baseProgressBar);
}

void UIQuest::TakeRewardBtn() {
  SetRewardInteractable(false);
  if (payment_) return;
  payment_ = startRoutine(Payment());
}

void UIQuest::SetRewardInteractable(bool interactable) {
  if (_rewardBtn) _rewardBtn->setInteractable(interactable);
}

// Game time: a window that stops the game pauses the payment.
engine::Routine UIQuest::Payment() {
  co_await engine::WaitSeconds{kPaymentLead};
  while (data.reward > 0) {
    --data.reward;
    if (_price) _price->setText(std::to_string(data.reward));
    EventManager::OnTakeReward.raise(data.resourceData.resourceName);
    if (_gameResourceManager != nullptr) _gameResourceManager->AddResource(data.resourceData, 1);
    co_await engine::WaitSeconds{kPieceInterval};
  }
  payment_ = {};
  EventManager::OnTapUIQuest.raise();
}
