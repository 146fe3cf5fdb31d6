/*
 * Fills one card from an offer and passes that offer on when the card is pressed. UpdateInfo has
 * to run before a press means anything, since SelectBtn sends the stored outfit data as it stands.
 */
#include "game/ui/ui_improve.hpp"

#include <string>

#include "game/core/event_manager.hpp"
#include "game/core/time_manager.hpp"

void UIImprove::onCreate() {
  _select = entity().getComponent<engine::Button>();
  if (_select) _select->onClick.subscribe(this, &UIImprove::SelectBtn);
}

void UIImprove::onDestroy() {
  if (_select) _select->onClick.unsubscribe(this, &UIImprove::SelectBtn);
}

void UIImprove::UpdateInfo(const Outfit::Data& outfit, const UIImproveConfigSO& improve,
                           engine::Entity& randomBoost) {
  if (_icon) _icon->setSprite(improve.icon != nullptr ? improve.icon->id() : std::string());
  if (_nameTxt) _nameTxt->setText(improve.nameTxt);
  if (_increaseTxt) _increaseTxt->setText("+" + improve.increaseTxt);
  // Kept as a copy, because the caller's offer is a local that ends with its loop pass.
  _outfitData = outfit;
  _randomBoost = &randomBoost;
}

// Undoes what opening the choice did: the window goes, the game resumes and control is signalled
// back on.
void UIImprove::SelectBtn() {
  if (!EventManager::OnImprove.empty()) EventManager::OnImprove.raise(_outfitData);
  if (_randomBoost) _randomBoost->setActive(false);
  if (_timeManager != nullptr) _timeManager->Resume();
  EventManager::OnActiveControlInPlayer.raise(true);
}
