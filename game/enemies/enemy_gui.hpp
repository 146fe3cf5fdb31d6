#pragma once
// The bar over the enemy: the front bar shows health at once, the trailing bar behind it follows
// after a short delay, and every hit punches the bar.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/image.hpp"
#include "game/units/object_gui.hpp"

class EnemyMain;
class EnemyHealth;

class EnemyGUI : public BaseUnitComponent::ObjectGUI {
 public:
  static constexpr float kTrailDelay = 0.4f;     // seconds before the trailing bar moves
  static constexpr float kTrailDuration = 0.2f;  // seconds it takes to catch up
  static constexpr float kPunchStrength = 1.0f / 3.0f;
  static constexpr float kPunchDuration = 0.15f;
  static constexpr int kPunchVibrato = 10;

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
