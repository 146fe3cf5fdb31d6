/*
 * Keeps the hero's panel in step with the game by turning events into bar fills, texts, colours
 * and window switches. Creation loads the saved record, finds the hero and hooks the crystal
 * buttons; enabling subscribes to the hero's and EventManager's events, and disabling undoes that.
 * Two coroutines run beside the handlers: FillFrame on unscaled time after each enabling, and
 * Flash on game time after a hit. The rare crystal path shares _data, whose flag limits the
 * highlight to its first showing.
 */
#include "game/ui/ui_player.hpp"

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/analytics_client.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_owner.hpp"
#include "game/core/time_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/tutorial_manager.hpp"
#include "game/player/player_main.hpp"

namespace {

bool sameColor(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}

}  // namespace

void UIPlayer::onCreate() {
  _data = LoadOrSeed<UIPlayerData>(
      _keyData, LevelManager::isClearData, [this] { return _data; }, SeedSave::byOwner);

  _playerMain = world().findFirst<PlayerMain>(true);
  // Clicks are hooked for the component's whole life and released in onDestroy, unlike the events
  // in onEnable, so switching the panel off and on never subscribes a button twice.
  for (const auto& button : _cristalBtn) {
    if (button) button->onClick.subscribe(this, &UIPlayer::ActiveRareCristal);
  }

  // Each window runs its own creation step now; the first frame puts them away again.
  SetWindowsActive(true);
  if (_shadowWindow) {
    _shadowWindow->entity().setActive(false);
    SetBadgeActive(false);
  }
}

void UIPlayer::onStart() {
  SetWindowsActive(false);
  if (_playerMain && _playerMain->playerConfigSO() != nullptr) {
    const PlayerConfigSO& config = *_playerMain->playerConfigSO();
    // A larger amountFlash makes the flash slower: a configured speed of 6 with amountFlash 3
    // gives 2 units of colour distance per second, which Flash multiplies by the frame time.
    _speedTakeDamageColor = config.speedtakeDamageColor / static_cast<float>(config.amountFlash);
  }
}

void UIPlayer::onEnable() {
  if (PlayerMain* hero = _playerMain.get()) {
    hero->onLevel.subscribe(this, &UIPlayer::OnLevel);
    hero->onTakeLevel.subscribe(this, &UIPlayer::OnTakeLevel);
    hero->onTakeExpirience.subscribe(this, &UIPlayer::UpdateExpirienceBar);
  }
  EventManager::OnPlayerTakeDamage.subscribe(this, &UIPlayer::OnTakeDamage);
  EventManager::OnChest.subscribe(this, &UIPlayer::OnChest);
  EventManager::OnAvailableRareCrystal.subscribe(this, &UIPlayer::OnAvailableRareCrystal);
  // Drops the fill left from an earlier enabling, so that two routines do not write the same fill
  // amount.
  stopRoutine(fillFrame_);
  fillFrame_ = startRoutine(FillFrame());
}

void UIPlayer::onDisable() {
  if (PlayerMain* hero = _playerMain.get()) {
    hero->onLevel.unsubscribe(this, &UIPlayer::OnLevel);
    hero->onTakeLevel.unsubscribe(this, &UIPlayer::OnTakeLevel);
    hero->onTakeExpirience.unsubscribe(this, &UIPlayer::UpdateExpirienceBar);
  }
  EventManager::OnPlayerTakeDamage.unsubscribe(this, &UIPlayer::OnTakeDamage);
  EventManager::OnChest.unsubscribe(this, &UIPlayer::OnChest);
  EventManager::OnAvailableRareCrystal.unsubscribe(this, &UIPlayer::OnAvailableRareCrystal);
  // A flash cut short by deactivation must not block the next one.
  _isChangeColorTakeDamage = false;
}

void UIPlayer::onDestroy() {
  for (const auto& button : _cristalBtn) {
    if (button) button->onClick.unsubscribe(this, &UIPlayer::ActiveRareCristal);
  }
}

void UIPlayer::SetWindowsActive(bool active) {
  if (_uiImproveControl) _uiImproveControl->entity().setActive(active);
  if (_uIRareCristalControl) _uIRareCristalControl->setActive(active);
  if (_uiChest) _uiChest->setActive(active);
}

void UIPlayer::SetBadgeActive(bool active) {
  if (!_amountRareCrystalTxt) return;
  if (engine::Entity* badge = _amountRareCrystalTxt->entity().parent()) badge->setActive(active);
}

engine::Routine UIPlayer::FillFrame() {
  co_await engine::EndOfFrame{};
  float fill = 0.0f;
  if (_expirienceParent) _expirienceParent->setFillAmount(fill);
  // The exact comparison can end the loop because moveTowards stops on its target instead of
  // passing it. At 60 frames a second each step is 2.0 / 60, about 0.033, so the frame is full
  // after some 30 steps.
  while (fill != 1.0f) {
    co_await engine::NextFrame{};
    fill = engine::math::moveTowards(fill, 1.0f, kFrameFillSpeed * time().unscaledDeltaTime());
    if (_expirienceParent) _expirienceParent->setFillAmount(fill);
  }
}

void UIPlayer::OnLevel(std::uint32_t level) {
  if (_levelTxt) _levelTxt->setText(kLevelPrefix + std::to_string(level));
}

void UIPlayer::UpdateExpirienceBar(float current, float target) {
  // No target (an experience step of 0) is no progress towards one.
  if (_expirienceBar) _expirienceBar->setFillAmount(target > 0.0f ? current / target : 0.0f);
}

// One choice however many levels one gain brought; the first level is the start, not a level-up.
void UIPlayer::OnTakeLevel(std::uint32_t level) {
  if (level < 2) return;
  EventManager::OnActiveControlInPlayer.raise(false);
  if (_uiImproveControl) _uiImproveControl->RandomBoost();
}

void UIPlayer::OnTakeDamage() {
  // Hits during a running flash are dropped, not queued, so a burst of damage does not start
  // competing fades.
  if (_isChangeColorTakeDamage || !_takeDamage) return;
  _isChangeColorTakeDamage = true;
  flash_ = startRoutine(Flash());
}

// Runs on game time, so a window that stops the game holds the flash where it is.
engine::Routine UIPlayer::Flash() {
  world().system<engine::TweenManager>().rewindAll(transform());
  co_await engine::EndOfFrame{};
  // The image may have gone during the wait, and leaving without clearing the flag would block
  // later flashes.
  if (!_takeDamage) {
    _isChangeColorTakeDamage = false;
    co_return;
  }
  const glm::vec4 base = _takeDamage->color();
  // Red, green and blue stay as they are, so the distance to travel is the change in alpha alone.
  const glm::vec4 target(base.r, base.g, base.b, kFlashAlpha);
  glm::vec4 color = base;
  while (true) {
    color = engine::math::moveTowards(color, target, _speedTakeDamageColor * time().deltaTime());
    if (_takeDamage) _takeDamage->setColor(color);
    if (sameColor(color, target)) break;
    co_await engine::NextFrame{};
  }
  // Waiting before the first step down leaves the peak colour on screen for a frame, since the
  // loop above breaks without waiting.
  while (true) {
    co_await engine::NextFrame{};
    // The way back runs at a third of the speed. With a speed of 2.1 and a starting alpha of 0,
    // the rise to 0.7 takes about a third of a second and the fall about one second.
    color =
        engine::math::moveTowards(color, base, _speedTakeDamageColor / 3.0f * time().deltaTime());
    if (_takeDamage) _takeDamage->setColor(color);
    if (sameColor(color, base)) break;
  }
  _isChangeColorTakeDamage = false;
}

void UIPlayer::OnChest(const Chest::Data&) {
  if (_uiChest) _uiChest->setActive(true);
}

void UIPlayer::OnAvailableRareCrystal(bool isActive) {
  if (!_data.isActiveRareCrystal) {
    if (_shadowWindow) {
      engine::Transform& highlight = *_shadowWindow;
      highlight.entity().setActive(true);
      auto& tweens = world().system<engine::TweenManager>();
      tweens.rewindAll(highlight);
      tweens.scaleTo(highlight, glm::vec3(1.0f), kHighlightDuration).unscaled();
    }
    _data.isActiveRareCrystal = true;
    // Written at once rather than on exit, so a run that ends abruptly does not bring the
    // highlight back.
    SaveDataManagar::Save(_keyData, _data);
    TutorialManager::RareCrystalUI(AnalyticsOf(*this));
  }
  SetBadgeActive(isActive);
  if (_cristalBtnAnimator) _cristalBtnAnimator->setBool(kActiveParameter, isActive);
}

void UIPlayer::ActiveRareCristal() {
  if (_uIRareCristalControl) {
    // The window's own active state is the toggle, so it must be read before setActive changes it;
    // time is then stopped or resumed to match.
    const bool open = !_uIRareCristalControl->activeSelf();
    _uIRareCristalControl->setActive(open);
    // This hides the text itself, while SetBadgeActive switches its parent, so the count shows
    // only when both are active.
    if (_amountRareCrystalTxt) _amountRareCrystalTxt->entity().setActive(!open);
    if (_timeManager != nullptr) {
      if (open) {
        _timeManager->Stop();
      } else {
        _timeManager->Resume();
      }
    }
  }
  if (_shadowWindow) _shadowWindow->entity().setActive(false);
  if (_cristalBtnAnimator) _cristalBtnAnimator->setBool(kActiveParameter, false);
}
