#pragma once
// The hero's animation relay: turns the swing and death clip events into events the attack and
// health components listen to, and lets the death clip move the model.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "game/units/animation_event.hpp"

class PlayerMain;

class PlayerAnimationEvent : public BaseUnitComponent::AnimationEvent {
 public:
  void ApplyDamage() { onApplyDamage.raise(); }
  void EndApplyDamage();
  void EndDeath();

  engine::Event<> onApplyDamage;
  engine::Event<> onEndApplyDamage;
  engine::Event<> onEndDeath;

  static constexpr auto fields() {
    using C = PlayerAnimationEvent;
    return std::tuple{engine::field("_playerComponent", &C::_playerComponent)};
  }
  static constexpr auto methods() {
    using C = PlayerAnimationEvent;
    return std::tuple_cat(AnimationEvent::methods(),
                          std::tuple{engine::method("ApplyDamage", &C::ApplyDamage),
                                     engine::method("EndApplyDamage", &C::EndApplyDamage),
                                     engine::method("EndDeath", &C::EndDeath)});
  }

 protected:
  void onEnable() override;
  void onDisable() override;

  engine::Ref<PlayerMain> _playerComponent;

 private:
  void OnState(TypeState typeState);

  PlayerMain* subscribed_ = nullptr;
};
