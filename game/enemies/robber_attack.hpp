#pragma once
// The robber's blow: a swordsman's, announced to the robber so that he steals, with the blow's
// effect but no hit effect.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/robber_component.hpp"
#include "game/enemies/swordsman_attack.hpp"

class RobberAttack : public SwordsmanAttack {
 public:
  void OnApplyDamage() override;

  engine::Event<> onApplyDamage;

  static constexpr auto fields() {
    return std::tuple_cat(
        SwordsmanAttack::fields(),
        std::tuple{engine::field("_robberComponent", &RobberAttack::_robberComponent)});
  }

 protected:
  // The swordsman's reference is the robber's when only his own is authored.
  void onCreate() override {
    if (!_swordsmanComponent) _swordsmanComponent = _robberComponent.get();
    SwordsmanAttack::onCreate();
  }

  engine::Ref<RobberComponent> _robberComponent;
};
