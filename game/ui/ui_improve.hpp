/*
 * Declares a card that the choice's control fills through UpdateInfo and that then acts alone on a
 * press. It keeps its own copy of the offer and a reference to the window to close, so it needs no
 * link back to the control.
 */
#pragma once
// One card of the level-up choice: shows an improvement and, when pressed, hands it to the hero
// and closes the choice.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/outfit_data.hpp"
#include "game/player/ui_improve_config_so.hpp"

class TimeManager;

class UIImprove : public engine::Component {
 public:
  // The entity passed as randomBoost is the one switched off on a press; it replaces the reference
  // set by content.
  void UpdateInfo(const Outfit::Data& outfit, const UIImproveConfigSO& improve,
                  engine::Entity& randomBoost);
  void SelectBtn();

  const Outfit::Data& outfitData() const { return _outfitData; }

  static constexpr auto fields() {
    using C = UIImprove;
    // The button is absent here because onCreate looks it up on the card's own entity.
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("_icon", &C::_icon), engine::field("_nameTxt", &C::_nameTxt),
                      engine::field("_increaseTxt", &C::_increaseTxt),
                      engine::field("_randomBoost", &C::_randomBoost)};
  }

 protected:
  void onCreate() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _nameTxt;
  engine::Ref<engine::Text> _increaseTxt;
  // Default-constructed until the first UpdateInfo.
  Outfit::Data _outfitData;
  engine::Ref<engine::Entity> _randomBoost;  // the window to close when picked
  engine::Ref<engine::Button> _select;
};
