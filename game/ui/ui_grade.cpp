/*
 * Shows the rating prompt when the level event matches the authored number and turns the button
 * pressed into a report. Open starts the Opening routine, which stops the game and brings in shade
 * and window; each button ends in Answer, which reports, hides the prompt and resumes the game.
 * Stop and Resume thus sit in different methods and have to stay paired.
 */
#include "game/ui/ui_grade.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/analytics_client.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/time_manager.hpp"
#include "game/level/analytics_reports.hpp"
#include "game/ui/window_opening.hpp"

void UIGrade::onEnable() {
  EventManager::OnChangeLevel.subscribe(this, &UIGrade::OnChangeLevel);
}

void UIGrade::onDisable() {
  EventManager::OnChangeLevel.unsubscribe(this, &UIGrade::OnChangeLevel);
}

void UIGrade::onStart() {
  if (_excellentBtn) _excellentBtn->onClick.subscribe(this, &UIGrade::ExcellentBtn);
  if (_notVerryBtn) _notVerryBtn->onClick.subscribe(this, &UIGrade::NotVeryBtn);
  if (_exitBtn) _exitBtn->onClick.subscribe(this, &UIGrade::ExetBtn);
  // Hides the child and the window, not this entity, so the component stays enabled and keeps
  // hearing level changes.
  ShowPrompt(false);
}

void UIGrade::onDestroy() {
  if (_excellentBtn) _excellentBtn->onClick.unsubscribe(this, &UIGrade::ExcellentBtn);
  if (_notVerryBtn) _notVerryBtn->onClick.unsubscribe(this, &UIGrade::NotVeryBtn);
  if (_exitBtn) _exitBtn->onClick.unsubscribe(this, &UIGrade::ExetBtn);
}

void UIGrade::OnChangeLevel(int value) {
  // An exact match: with 5 authored, level 5 opens the prompt and level 6 does not.
  if (value == _levelNumberForOpen) Open();
}

void UIGrade::Open() {
  // Ends an opening still in progress, so two routines do not animate the same window.
  stopRoutine(opening_);
  opening_ = startRoutine(Opening());
}

// The prompt is the first child; the window inside it scales in after the shade.
void UIGrade::ShowPrompt(bool shown) {
  if (engine::Entity* prompt = entity().child(0)) prompt->setActive(shown);
  if (_backgroundParent) _backgroundParent->entity().setActive(shown);
}

engine::Routine UIGrade::Opening() {
  auto& tweens = world().system<engine::TweenManager>();
  if (_timeManager != nullptr) _timeManager->Stop();
  if (_background) FadeInShade(tweens, *_background, kFadeDuration);
  if (engine::Entity* prompt = entity().child(0)) prompt->setActive(true);
  // Unscaled, because the game has just been stopped. The window, switched off by ShowPrompt, is
  // left to ScaleInWindow after this wait.
  co_await engine::WaitUnscaledSeconds{kWindowLead};

  if (_backgroundParent) ScaleInWindow(tweens, *_backgroundParent, kFadeDuration);
}

void UIGrade::Answer(int rate) {
  // Without an analytics service only the report is dropped; the prompt still closes and the game
  // resumes.
  if (engine::AnalyticsService* analytics = AnalyticsOf(*this)) {
    analytics->report("rate_us", Json::GetClassToJson(RateUs(rate)));
  }
  ShowPrompt(false);
  if (_timeManager != nullptr) _timeManager->Resume();
}
