#pragma once
// The robber's legs: a swordsman's, and in the tutorial, once he has run up to the princess, he
// starts carrying her off.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/enemies/swordsman_roles.hpp"
#include "game/world/princess_main_t.hpp"

class LevelManager;
class RobberComponent;

class RobberMove : public SwordsmanMove {
 public:
  static constexpr const char* _takePrincessName = "TakePrincess";

  bool isTakePrincess() const { return _isTakePrincess; }

  static constexpr auto fields() {
    using C = RobberMove;
    return std::tuple_cat(SwordsmanMove::fields(),
                          std::tuple{engine::injected("_levelManager", &C::_levelManager),
                                     engine::field("_robberComponent", &C::_robberComponent)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void lateUpdate() override;

  LevelManager* _levelManager = nullptr;
  engine::Ref<RobberComponent> _robberComponent;
  engine::Ref<PrincessMainT> _princessMain;
  bool _isTakePrincess = false;
};
