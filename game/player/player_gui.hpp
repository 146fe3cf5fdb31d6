#pragma once
// The health bar over the hero: the front bar shows health at once, the trailing bar behind it
// follows after a short delay, and every hit punches the bar.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/image.hpp"
#include "game/units/health_bar_tweens.hpp"
#include "game/units/object_gui.hpp"

class PlayerHealth;
class PlayerMain;

class PlayerGUI : public BaseUnitComponent::ObjectGUI {
 public:
  static constexpr health_bar::Trail kTrail{};
  static constexpr health_bar::Punch kPunch{0.25f, 0.15f, 10};

  void UpdateHealthBar(float current, float max);
  void HealthBarTween(float result);
  void OnTakeDamage();

  static constexpr auto fields() {
    using C = PlayerGUI;
    return std::tuple_cat(
        ObjectGUI::fields(),
        std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                   engine::field("_healthBar", &C::_healthBar),
                   engine::field("_backgroundHealthBar", &C::_backgroundHealthBar)});
  }

 protected:
  void onCreate() override;
  void onDestroy() override;

  engine::Ref<PlayerMain> _playerComponent;
  engine::Ref<engine::Image> _healthBar;            // filled: the health now
  engine::Ref<engine::Image> _backgroundHealthBar;  // filled: the trailing bar behind it

 private:
  engine::Ref<PlayerHealth> _playerHealth;
  // The punch, made on the first hit and replayed from its start on each later one.
  engine::TweenHandle _takeDamageTween;
};
