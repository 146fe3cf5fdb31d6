// The quest window of QuestControl: the controller entity's first child, with a shade and a row
// per kind of task under _spawn. It opens with game time stopped, so it animates on unscaled
// time.
#include <cstddef>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/time_manager.hpp"
#include "game/quests/quest_control.hpp"
#include "game/ui/window_opening.hpp"

void QuestControl::OpenBtn() {
  engine::Entity* window = entity().child(0);
  if (window == nullptr || window->activeSelf()) return;
  stopRoutine(opening_);
  opening_ = startRoutine(Opening());
}

engine::Routine QuestControl::Opening() {
  if (_timeManager != nullptr) _timeManager->Stop();
  if (_background) FadeInShade(world().system<engine::TweenManager>(), *_background, kShadeFade);
  if (engine::Entity* window = entity().child(0)) window->setActive(true);
  if (_spawn) {
    for (std::size_t i = 0; i < _spawn->childCount(); ++i) {
      co_await engine::WaitUnscaledSeconds{kRowInterval};
      if (!_spawn || i >= _spawn->childCount()) break;
      _spawn->child(i)->entity().setActive(true);
    }
  }
  opening_ = {};
  if (_questBtnAnimator) _questBtnAnimator->setBool(kActiveParameter, false);
}

void QuestControl::CloseBtn() {
  stopRoutine(opening_);
  opening_ = {};
  if (engine::Entity* window = entity().child(0)) window->setActive(false);
  if (_spawn) {
    for (std::size_t i = 0; i < _spawn->childCount(); ++i)
      _spawn->child(i)->entity().setActive(false);
  }
  if (_timeManager != nullptr) _timeManager->Resume();
}
