/*
 * Declares the component behind the level-up window, with its timing constants, content bindings
 * and scene references. RandomBoost is the entry, which UIPlayer::OnTakeLevel calls for levels
 * from 2 up. Behind it stand a plain function that yields a count and a coroutine that takes a
 * count of shown cards, with opening_ as a routine handle.
 */
#pragma once
// The level-up choice: draws one improvement card per outfit item, stops the game and animates the
// window in on unscaled time.
#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/ui/ui_improve.hpp"

class TimeManager;

class UIImproveControl : public engine::Component {
 public:
  static constexpr float kFadeDuration = 0.3f;
  static constexpr float kShadeLead = 0.2f;
  static constexpr float kBannerRise = 100.0f;
  static constexpr float kCardInterval = 0.15f;
  static constexpr float kCardPunch = 0.2f;
  static constexpr int kCardVibrato = 10;

  void RandomBoost();

  // The key strings repeat the members' spelling, "_outfitConfgis" included, so renaming a member
  // alone leaves its key as it was.
  static constexpr auto fields() {
    using C = UIImproveControl;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("_outfitConfgis", &C::_outfitConfgis),
                      engine::field("_uiImprove", &C::_uiImprove),
                      engine::field("_background", &C::_background),
                      engine::field("_lvlUpBackground", &C::_lvlUpBackground)};
  }

 protected:
  TimeManager* _timeManager = nullptr;
  std::vector<const OutfitConfigSO*> _outfitConfgis;
  std::vector<engine::Ref<UIImprove>> _uiImprove;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Image> _lvlUpBackground;

 private:
  std::size_t DrawCards();
  engine::Routine Open(std::size_t shownCards);

  engine::RoutineHandle opening_;
};
