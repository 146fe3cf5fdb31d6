#pragma once
// The enemy's animation relay: the attack clips announce the start of a swing, the death clip its
// end. While the enemy dies, root motion lets the death animation move the model.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource_component.hpp"

class EnemyMain;

class EnemyAnimationEvent : public GameResourceComponent::AnimationEvent {
 public:
  virtual void StartAttack() { onStartAttack.raise(); }
  // Root motion off and the model back on its unit, then the respawn can begin.
  virtual void EndDeath();
  void OnState(TypeState typeState);

  EnemyMain* enemyMain() const { return _enemyMain; }

  engine::Event<> onStartAttack;
  engine::Event<> onEndDeath;

  static constexpr auto methods() {
    return std::tuple_cat(
        GameResourceComponent::AnimationEvent::methods(),
        std::tuple{engine::method("StartAttack", &EnemyAnimationEvent::StartAttack),
                   engine::method("EndDeath", &EnemyAnimationEvent::EndDeath)});
  }

 protected:
  void onEnable() override;
  void onDisable() override;

  EnemyMain* _enemyMain = nullptr;  // each kind copies its typed reference here on creation

 private:
  EnemyMain* subscribedMain_ = nullptr;
};
