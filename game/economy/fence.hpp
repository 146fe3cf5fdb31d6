#pragma once
// A gate that opens when the enemy guarding it dies.
#include <tuple>

#include "engine/animation/animator.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/units/main.hpp"

class Fence : public engine::Component {
 public:
  // Handler of the guard's `onState`.
  void OnState(TypeState typeState);

  static constexpr auto fields() {
    return std::tuple{engine::field("_enemyMain", &Fence::_enemyMain)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  // The guard; any unit main will do until the enemies arrive.
  engine::Ref<BaseUnitComponent::Main> _enemyMain;
  engine::Ref<engine::Animator> _animator;
};
