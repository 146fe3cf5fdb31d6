/*
 * Turns amounts into signed label text and runs the floating text from creation to return. The
 * main unit takes its kind from the config, formats each amount and passes the string to its GUI
 * part. Enabling the entity then starts the rise, with its punch, and the fade as separate
 * routines. When either ends, Die returns the text to the dynamic GUI pool.
 */
#include "game/pools/text_dynamic.hpp"

#include <cmath>
#include <limits>

#include "engine/core/entity.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/rise_and_fade.hpp"

// The sign comes from the kind, not the amount: 12 gives "-12" for damage and "+12 HP" for health.
// When the result is false, out is left untouched.
bool FormatDynamicText(TypeText kind, std::int16_t amount, std::string& out) {
  const std::string n = std::to_string(amount);
  switch (kind) {
    case TypeText::takeDamage:
    case TypeText::takeCriticalDamage:
    case TypeText::protection:
      out = "-" + n;
      return true;
    case TypeText::vampirism:
      out = "+" + n;
      return true;
    case TypeText::health:
      out = "+" + n + " HP";
      return true;
    case TypeText::expirience:
      out = "+" + n + " 经验值";
      return true;
    case TypeText::Nothing:
      return false;
  }
  // Reached only by a value that matches no enumerator, which is treated like Nothing.
  return false;
}

// Examples: 12.9 gives 12, -3.7 gives -3, and 40000 gives 32767.
std::int16_t ToTextAmount(float amount) {
  // Must come first: NaN would fail both range checks below and reach the cast, which is undefined
  // for it. Infinities also become 0 here rather than saturating.
  if (!std::isfinite(amount)) return 0;
  // What the label cannot hold shows as its largest number, never wrapped round to the other sign.
  const float whole = std::trunc(amount);
  // The limits are tested before the cast because converting an out-of-range float to an integer
  // is undefined. Both limits are exact as floats.
  if (whole >= static_cast<float>(std::numeric_limits<std::int16_t>::max())) {
    return std::numeric_limits<std::int16_t>::max();
  }
  if (whole <= static_cast<float>(std::numeric_limits<std::int16_t>::min())) {
    return std::numeric_limits<std::int16_t>::min();
  }
  return static_cast<std::int16_t>(whole);
}

void TextDynamicMain::onCreate() {
  DynamicGUIComponent::Main::onCreate();
  setBaseUnitConfigSO(textDynamicGUIConfigSO_);
  // Without a config the kind stays Nothing, so UpdateInfo leaves the text as it was.
  if (textDynamicGUIConfigSO_ != nullptr) typeofText_ = textDynamicGUIConfigSO_->typeofText;
  _textDynamicGUI = GetComponentFromItem<TextDynamicGUI>();
}

void TextDynamicMain::UpdateInfo(std::int16_t amount) {
  // Looks again if onCreate has not run yet or found no GUI part.
  if (!_textDynamicGUI) _textDynamicGUI = GetComponentFromItem<TextDynamicGUI>();
  std::string text;
  if (_textDynamicGUI && FormatDynamicText(typeofText_, amount, text)) {
    _textDynamicGUI->UpdateGUI(typeofText_, std::move(text));
  }
}

void TextDynamicMain::Die() {
  if (PoolManager* pools = poolManager(); pools != nullptr && pools->poolDynamicGUI()) {
    pools->poolDynamicGUI()->PutText(this);
  }
}

void TextDynamicMove::onEnable() {
  // A reused text may still hold the routine of its last activation; two rises would move the unit
  // at twice the pace.
  stopRoutine(rise_);
  const TextDynamicMain* main = _textDynamicComponent.get();
  if (main == nullptr || main->textDynamicGUIConfigSO() == nullptr) return;
  const TextDynamicGUIConfigSO& config = *main->textDynamicGUIConfigSO();
  // The tween handle belongs to this component, so Rise can store the punch there and kill it on
  // arrival.
  rise_ = startRoutine(floating_label::Rise(
      *this, *_textDynamicComponent, config.increaseEndPosY, config.animationCurveMove,
      {config.punchScale, config.durationPunchScale}, _punchScaleTween));
}

void TextDynamicGUI::onCreate() {
  // The group is not an authored field, so it has to sit on the same entity as this component.
  if (!_canvasGroup) _canvasGroup = entity().getComponent<engine::CanvasGroup>();
}

void TextDynamicGUI::onEnable() {
  stopRoutine(fade_);
  const TextDynamicMain* main = _textDynamicComponent.get();
  if (main == nullptr || main->textDynamicGUIConfigSO() == nullptr || !_canvasGroup) return;
  const TextDynamicGUIConfigSO& config = *main->textDynamicGUIConfigSO();
  // The final true makes the fade wait for the end of the frame before the die state.
  fade_ = startRoutine(floating_label::Fade(*this, *_canvasGroup, *_textDynamicComponent,
                                            config.speedInvizible, config.animationCurveInvizible,
                                            true));
}

void TextDynamicGUI::UpdateGUI(TypeText, std::string text) {
  if (_textMesh) _textMesh->setText(std::move(text));
}
