#pragma once
// The bar over the enemy: the front bar shows health at once, the trailing bar behind it follows
// after a short delay, and every hit punches the bar.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/image.hpp"
#include "game/units/health_bar_tweens.hpp"
#include "game/units/object_gui.hpp"

class EnemyMain;
class EnemyHealth;

class EnemyGUI : public BaseUnitComponent::ObjectGUI {
 public:
  static constexpr health_bar::Trail kTrail{};
  static constexpr health_bar::Punch kPunch{1.0f / 3.0f, 0.15f, 10};

  void UpdateHealthBar(float current, float max);
  void OnTakeDamage();

  static constexpr auto fields() {
    using C = EnemyGUI;
    return std::tuple_cat(
        ObjectGUI::fields(),
        std::tuple{engine::field("_healthBar", &C::_healthBar),
                   engine::field("_backgroundHealthBar", &C::_backgroundHealthBar)});
  }

 protected:
  void onCreate() override;
  void onDestroy() override;

  engine::Ref<engine::Image> _healthBar;            // filled: the health now
  engine::Ref<engine::Image> _backgroundHealthBar;  // filled: the trailing bar behind it
  EnemyMain* _enemyComponent = nullptr;             // each kind copies its typed reference here
  engine::Ref<EnemyHealth> _enemyHealth;

 private:
  // Made on the first hit (a punch made earlier would play at once) and replayed from its start.
  engine::TweenHandle _takeDamageTween;
};
