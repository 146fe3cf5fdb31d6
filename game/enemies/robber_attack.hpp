#pragma once
// The robber's blow: a swordsman's, announced to the robber so that he steals, with the blow's
// effect but no hit effect. In the tutorial the princess is no one to strike: reaching her, he
// puts his weapon away to carry her, and his carrying clip puts her on his shoulder.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/robber_component.hpp"
#include "game/enemies/swordsman_attack.hpp"
#include "game/world/princess_main_t.hpp"

class LevelManager;

class RobberAttack : public SwordsmanAttack {
 public:
  static constexpr float kPrincessReachMargin = 0.2f;  // added to the attack range

  void OnApplyDamage() override;
  // Handler of the carrying clip's static event.
  void OnTakePrincess();

  bool isTakePrincess() const { return _isTakePrincess; }

  engine::Event<> onApplyDamage;

  static constexpr auto fields() {
    using C = RobberAttack;
    return std::tuple_cat(SwordsmanAttack::fields(),
                          std::tuple{engine::injected("_levelManager", &C::_levelManager),
                                     engine::field("_robberComponent", &C::_robberComponent),
                                     engine::field("_pointForPrincess", &C::_pointForPrincess)});
  }

 protected:
  // The swordsman's reference is the robber's when only his own is authored.
  void onCreate() override {
    if (!_swordsmanComponent) _swordsmanComponent = _robberComponent.get();
    SwordsmanAttack::onCreate();
  }
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  LevelManager* _levelManager = nullptr;
  engine::Ref<RobberComponent> _robberComponent;
  engine::Ref<engine::Transform> _pointForPrincess;
  engine::Ref<PrincessMainT> _princessMain;
  bool _isTakePrincess = false;
};
