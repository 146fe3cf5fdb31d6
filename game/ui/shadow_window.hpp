#pragma once
// The shade window of the accumulating shops' tutorial: a spotlight closes in on the shop the
// camera shows and a text tells the player to take what it made; 4 s later the kind's tutorial
// counts as done and the camera goes back.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/di/container.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums.hpp"

class LevelManager;

class ShadowWindow : public engine::Component {
 public:
  static constexpr const char* kTakeWoods = "Take woods";
  static constexpr const char* kTakeCrystals = "Take crystals";
  // The spotlight closes in and opens out on game time; the text pulses and the shade stays on
  // unscaled time.
  static constexpr float kSpotlightDuration = 1.0f;
  static constexpr float kShownSeconds = 4.0f;
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseDuration = 0.5f;  // each way
  static constexpr int kPulses = 100;

  // Hub handler: the camera shows an accumulating shop of this kind for its tutorial.
  void OnShadow(TypeShop typeShop);

  static constexpr auto fields() {
    using C = ShadowWindow;
    return std::tuple{engine::injected("_levelManager", &C::_levelManager),
                      engine::field("_shadow", &C::_shadow), engine::field("_text", &C::_text)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  LevelManager* _levelManager = nullptr;
  engine::Ref<engine::Image> _shadow;  // the spotlight
  engine::Ref<engine::Text> _text;
  glm::vec3 _baseScale{1.0f};  // the spotlight's authored local scale

 private:
  engine::Routine Shade(TypeShop typeShop);
  void ShowText();
  // Marks the kind's tutorial as run and reports it once.
  void FinishTutorial(TypeShop typeShop);

  engine::TweenHandle closing_;
};
