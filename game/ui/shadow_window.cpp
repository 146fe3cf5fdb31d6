/*
 * Runs the tutorial shade as one routine per OnShadow event. Shade picks the text, shrinks the
 * spotlight and lets the tween's completion call ShowText; after an unscaled wait it reverses the
 * spotlight, hides the text and calls FinishTutorial. OnTutorAccumulate is raised last, when the
 * spotlight has opened out, or directly if there is none.
 */
#include "game/ui/shadow_window.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/analytics_client.hpp"
#include "game/core/event_manager.hpp"
#include "game/level/tutorial_manager.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"

void ShadowWindow::onCreate() {
  if (_shadow) {
    // Read before a tween touches the scale, since Shade later returns the spotlight to this
    // value.
    _baseScale = _shadow->transform().localScale();
    _shadow->entity().setActive(false);
  }
  if (_text) _text->entity().setActive(false);
}

// The hub event is static and outlives this component, so the handler is held only while the
// component is enabled.
void ShadowWindow::onEnable() {
  EventManager::OnShadow.subscribe(this, &ShadowWindow::OnShadow);
}

void ShadowWindow::onDisable() {
  EventManager::OnShadow.unsubscribe(this, &ShadowWindow::OnShadow);
}

void ShadowWindow::OnShadow(TypeShop typeShop) {
  startRoutine(Shade(typeShop));
}

void ShadowWindow::ShowText() {
  if (!_text) return;
  _text->entity().setActive(true);
  engine::Transform& text = _text->transform();
  // 100 pulses make 200 yoyo loops of 0.5 s, or 100 s, far beyond the time the text is shown;
  // Shade ends the pulsing.
  world()
      .system<engine::TweenManager>()
      .scaleTo(text, text.localScale() * kPulseScale, kPulseDuration)
      .loops(2 * kPulses, engine::LoopMode::yoyo)
      .unscaled();
}

engine::Routine ShadowWindow::Shade(TypeShop typeShop) {
  auto& tweens = world().system<engine::TweenManager>();
  // Other kinds of shop leave the text as it was.
  if (_text) {
    if (typeShop == TypeShop::accumulateCrystal) _text->setText(kTakeCrystals);
    if (typeShop == TypeShop::accumulateTree) _text->setText(kTakeWoods);
  }
  if (_shadow) {
    _shadow->entity().setActive(true);
    // The handle is kept so the closing can be stopped early: at a fifth of normal speed, 1 s of
    // game time takes 5 s, longer than the 4 s wait.
    closing_ = tweens.scaleTo(_shadow->transform(), glm::vec3(1.0f), kSpotlightDuration)
                   .onComplete(*this, [this] { ShowText(); });
  }
  co_await engine::WaitUnscaledSeconds{kShownSeconds};

  if (_shadow) {
    // A game slowed down enough has not closed the spotlight yet; its text would come too late.
    tweens.kill(closing_);
    tweens.scaleTo(_shadow->transform(), _baseScale, kSpotlightDuration)
        .onComplete(*this, [this, typeShop] {
          // Checked again because this runs a second of game time later, when the image may be
          // gone.
          if (_shadow) _shadow->entity().setActive(false);
          EventManager::OnTutorAccumulate.raise(glm::vec3(0.0f), false, typeShop);
        });
  }
  // The text goes and the tutorial counts as done at once, while the spotlight still opens out.
  if (_text) {
    // Puts the scale back before hiding; ShowText multiplies the current scale, so a leftover 1.05
    // would grow with the next run.
    tweens.rewindAll(_text->transform());
    _text->entity().setActive(false);
  }
  FinishTutorial(typeShop);
  // Without a spotlight to open out there is nothing to wait for.
  if (!_shadow) EventManager::OnTutorAccumulate.raise(glm::vec3(0.0f), false, typeShop);
}

void ShadowWindow::FinishTutorial(TypeShop typeShop) {
  switch (typeShop) {
    case TypeShop::accumulateCrystal:
      ResourceAccumulateShopMain::IsTutorCrystal = true;
      TutorialManager::AccumulateShopCrystal(AnalyticsOf(*this));
      break;
    case TypeShop::accumulateTree:
      ResourceAccumulateShopMain::IsTutorTree = true;
      TutorialManager::AccumulateShopTree(AnalyticsOf(*this));
      break;
    default:
      break;
  }
}
