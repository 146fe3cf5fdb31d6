#pragma once
// The main component of an accumulating shop: its save record, its level and the price of the
// next upgrade. It follows the shop family's cycle; the kind's tutorial flags are shared by every
// shop of that kind.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource.hpp"
#include "game/shops/resource_accumulate_shop_config_so.hpp"
#include "game/shops/shop_component_main.hpp"

class ResourceAccumulateShopGUI;

class ResourceAccumulateShopMain : public ShopComponent::Main {
 public:
  static constexpr const char* kSaveKeyPrefix = "Shop_Accumulated_";

  struct Data {
    TypeState typeofState = TypeState::Nothing;
    GameResource::Data accumulateResourceData;
    std::uint32_t level = 1;
    std::uint32_t maxLevel = 1;
    int price = 1;
    std::uint32_t resourceCount = 0;  // saved, never read back: every start begins empty
    bool isTradesman = false;
    bool isCameraMoveToShop = false;
    std::uint32_t maxPerMin = 1;
    std::uint32_t improvePerMin = 1;
    std::uint32_t maxPerMax = 1;
    std::uint32_t improvePerMax = 1;
    bool isActive = false;
    bool isTutorTree = false;
    bool isTutorCrystal = false;

    static constexpr auto fields() {
      return std::tuple{engine::field("typeofState", &Data::typeofState),
                        engine::field("accumulateResourceData", &Data::accumulateResourceData),
                        engine::field("level", &Data::level),
                        engine::field("maxLevel", &Data::maxLevel),
                        engine::field("price", &Data::price),
                        engine::field("resourceCount", &Data::resourceCount),
                        engine::field("isTradesman", &Data::isTradesman),
                        engine::field("isCameraMoveToShop", &Data::isCameraMoveToShop),
                        engine::field("maxPerMin", &Data::maxPerMin),
                        engine::field("improvePerMin", &Data::improvePerMin),
                        engine::field("maxPerMax", &Data::maxPerMax),
                        engine::field("improvePerMax", &Data::improvePerMax),
                        engine::field("isActive", &Data::isActive),
                        engine::field("isTutorTree", &Data::isTutorTree),
                        engine::field("isTutorCrystal", &Data::isTutorCrystal)};
    }
  };

  // True once the tutorial of that kind has run; they live for the run and are re-seeded from
  // the shops' saved records.
  static inline bool IsTutorTree = false;
  static inline bool IsTutorCrystal = false;

  void OnState(TypeState typeState) override;
  void TradesmanInPlace() override;
  void SaveData() override;
  // Handler of the improve component's `onImprove`, after the upgrade is paid.
  virtual void OnImprove();

  // Whether the tutorial of this shop's kind has run.
  bool TutorialDone() const;

  const ResourceAccumulateShopConfigSO* resourceAccumulateConfigSO() const {
    return _resourceAccumulateConfigSO;
  }
  Data& data() { return _data; }
  const Data& data() const { return _data; }
  const std::string& saveDataKey() const { return _saveDataKey; }
  const std::string& currencyPrice() const { return _currencyPrice; }

  static constexpr auto fields() {
    using C = ResourceAccumulateShopMain;
    return std::tuple_cat(
        ShopComponent::Main::fields(),
        std::tuple{engine::field("resourceAccumulateConfigSO", &C::_resourceAccumulateConfigSO)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  const ResourceAccumulateShopConfigSO* _resourceAccumulateConfigSO = nullptr;
  ResourceAccumulateShopGUI* _resourceAccumulateGUI = nullptr;
  Data _data;
  std::string _saveDataKey;
  std::string _currencyPrice;  // the resource's name

 private:
  Data FreshData() const;
  void ShowLevelAndPrice();
  const engine::Sprite* currencyIcon() const;
};
