#pragma once
// The robber's animation relay: a swordsman's, and its carrying animation announces when the
// princess is taken and when the carrying ends, for everyone that follows the theft.
#include <tuple>

#include "engine/core/event.hpp"
#include "game/enemies/swordsman_animation_event.hpp"

class RobberAnimationEvent : public SwordsmanAnimationEvent {
 public:
  static inline engine::Event<> OnTakePrincess;
  static inline engine::Event<> OnEndTakePrincess;

  void TakePrincess() { OnTakePrincess.raise(); }
  void EndTakePrincess() { OnEndTakePrincess.raise(); }

  static constexpr auto methods() {
    return std::tuple_cat(
        SwordsmanAnimationEvent::methods(),
        std::tuple{engine::method("TakePrincess", &RobberAnimationEvent::TakePrincess),
                   engine::method("EndTakePrincess", &RobberAnimationEvent::EndTakePrincess)});
  }
};
