#include "game/ui/ui_help.hpp"

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/time_manager.hpp"
#include "game/ui/ui_help_config_so.hpp"
#include "game/ui/window_opening.hpp"

void UIHelp::onEnable() {
  EventManager::OnActiveSelfHelpUI.subscribe(this, &UIHelp::OnActiveSelfHelpUI);
}

void UIHelp::onDisable() {
  EventManager::OnActiveSelfHelpUI.unsubscribe(this, &UIHelp::OnActiveSelfHelpUI);
}

void UIHelp::onStart() {
  if (_backgroundBtn) _backgroundBtn->onClick.subscribe(this, &UIHelp::Close);
  if (_okay) _okay->onClick.subscribe(this, &UIHelp::Close);
  Hide();
}

void UIHelp::onDestroy() {
  if (_backgroundBtn) _backgroundBtn->onClick.unsubscribe(this, &UIHelp::Close);
  if (_okay) _okay->onClick.unsubscribe(this, &UIHelp::Close);
}

void UIHelp::OnActiveSelfHelpUI(TypeShop typeShop) {
  _targetTypeShop = typeShop;
  stopRoutine(opening_);
  opening_ = startRoutine(Opening());
}

// The window entity's first child holds what the window shows; the shade, the window and the
// okay button are switched on their own as well, since they appear one after the other.
void UIHelp::Hide() {
  if (engine::Entity* content = entity().child(0)) content->setActive(false);
  if (_background) _background->entity().setActive(false);
  if (_backgroundSpawnParent) _backgroundSpawnParent->entity().setActive(false);
  if (_okay) _okay->entity().setActive(false);
}

// A kind without an entry leaves what the window showed last.
void UIHelp::ShowContent(TypeShop typeShop) {
  if (_uiHelpConfig == nullptr) return;
  const UIHelpConfigSO::Config* config = _uiHelpConfig->find(typeShop);
  if (config == nullptr) return;
  if (_salesmanIcon) {
    _salesmanIcon->setSprite(config->salesmanIcon != nullptr ? config->salesmanIcon->id()
                                                             : std::string());
  }
  if (_description) _description->setText(config->description);
}

// Game time stands still while the window is open, so all of it runs on unscaled time.
engine::Routine UIHelp::Opening() {
  auto& tweens = world().system<engine::TweenManager>();
  if (_timeManager != nullptr) _timeManager->Stop();
  co_await engine::WaitUnscaledSeconds{kShadeDelay};

  if (_background) FadeInShade(tweens, *_background, kFadeDuration);
  if (engine::Entity* content = entity().child(0)) content->setActive(true);
  co_await engine::WaitUnscaledSeconds{kWindowLead};

  ShowContent(_targetTypeShop);
  if (_backgroundSpawnParent) ScaleInWindow(tweens, *_backgroundSpawnParent, kFadeDuration);
  co_await engine::WaitUnscaledSeconds{kOkayDelay};

  if (_okay) _okay->entity().setActive(true);
}

// A close during the opening (the shade is a button too) ends it, so nothing reappears later.
void UIHelp::Close() {
  stopRoutine(opening_);
  opening_ = {};
  Hide();
  EventManager::OnStartBuilding.raise(glm::vec3(0.0f), false, TypeShop::Nothing);
  if (_timeManager != nullptr) _timeManager->Resume();
}
