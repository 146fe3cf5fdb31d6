#include "game/ui/ui_resource.hpp"

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

void UIResource::onStart() {
  if (_uiResourceConfigSO == nullptr) return;
  _punchScale = glm::vec3(_uiResourceConfigSO->punchScale);
  _durationPunchScale = _uiResourceConfigSO->durationPunchScale;
}

void UIResource::UpdateInfo(const engine::Sprite* icon, int current) {
  if (_icon) _icon->setSprite(icon != nullptr ? icon->id() : std::string());
  if (_text) _text->setText(std::to_string(current));
  if (engine::math::sqrMagnitude(_punchScale) >= 1e-10f && _durationPunchScale != 0.0f) Punch();
}

// One punch tween per row, made on the first change and replayed from its start afterwards, so
// quick changes never leave the text grown.
void UIResource::Punch() {
  if (!_text) return;
  auto& tweens = world().system<engine::TweenManager>();
  if (tweens.alive(_tween)) {
    tweens.restart(_tween);
    return;
  }
  _tween = tweens.punchScale(_text->transform(), _punchScale, _durationPunchScale, 1, 1.0f)
               .unscaled()
               .keepAfterCompletion();
}
