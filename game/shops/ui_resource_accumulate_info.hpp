/*
 * Declares a display that holds no shop data of its own: whoever drives it pushes values through
 * the Update methods and listens to onUpgrade for the press. What is on screen is therefore
 * whatever was passed last. The two fields() tables give content its access to the widgets, with
 * the texts and icons grouped in the nested Information.
 */
#pragma once
// The content of the accumulating shops' panel, shared by every shop of the kind: production per
// cycle and capacity, now and after the next upgrade, the next level's price, and the upgrade
// button. Changed numbers get a punch that runs while the game stands still.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class UIResourceAccumulateInfo : public engine::Component {
 public:
  // The widgets are tested for null before use, so a panel may leave some of them unassigned.
  struct Information {
    engine::Ref<engine::Text> maxPerMin;
    engine::Ref<engine::Text> improvePerMin;
    engine::Ref<engine::Text> maxCapacity;
    engine::Ref<engine::Text> improveCapacity;
    engine::Ref<engine::Text> priceHeader;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Image> iconResource;
    engine::Ref<engine::Image> iconPrice;

    // The strings are the names content uses, so renaming one also means changing the content that
    // carries it.
    static constexpr auto fields() {
      using I = Information;
      return std::tuple{engine::field("maxPerMin", &I::maxPerMin),
                        engine::field("improvePerMin", &I::improvePerMin),
                        engine::field("maxCapacity", &I::maxCapacity),
                        engine::field("improveCapacity", &I::improveCapacity),
                        engine::field("priceHeader", &I::priceHeader),
                        engine::field("price", &I::price),
                        engine::field("iconResource", &I::iconResource),
                        engine::field("iconPrice", &I::iconPrice)};
    }
  };

  // Applied equally on all three axes; the duration below runs in unscaled time.
  static constexpr float kPunch = 0.2f;
  static constexpr float kPunchDuration = 0.4f;

  // Both numbers are printed as given: next is the full value after the upgrade, not the
  // difference, so 10 and 15 show as "10" and "15".
  void UpdatePerMin(std::uint32_t current, std::uint32_t next);
  void UpdateCapacity(std::uint32_t current, std::uint32_t next);
  void UpdatePrice(std::uint32_t level, const engine::Sprite* icon, int price);
  void UpdateIconReource(const engine::Sprite* icon);

  // Carries no arguments, and the panel is shared, so a shop that stays subscribed would also hear
  // presses meant for another.
  engine::Event<> onUpgrade;

  static constexpr auto fields() {
    using C = UIResourceAccumulateInfo;
    return std::tuple{engine::field("_information", &C::_information),
                      engine::field("_upgradeBtn", &C::_upgradeBtn),
                      engine::field("_priceHeaderStr", &C::_priceHeaderStr)};
  }

 protected:
  void onCreate() override;
  void onDestroy() override;

  Information _information;
  engine::Ref<engine::Button> _upgradeBtn;
  // The number is appended directly, so the trailing space has to stay.
  std::string _priceHeaderStr = "Upgrade to lvl ";

 private:
  void OnUpgradeBtn() { onUpgrade.raise(); }
  void Show(engine::Text* text, const std::string& value);
};
