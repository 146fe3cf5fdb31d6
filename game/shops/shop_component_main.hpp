#pragma once
// The main component every shop shares: a build site that becomes a working shop once it is paid
// and its tradesman has arrived, in either order. The second of the two flies the camera to the
// shop, whose panel then opens; a paid site still waiting for its tradesman gets one flight of its
// own, to the help window. Each kind keeps the save record and re-applies its state.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/core/enums.hpp"
#include "game/shops/build_component.hpp"
#include "game/shops/shop_config_so.hpp"

class TradesmanMain;

namespace ShopComponent {

class Main : public BuildComponent::Main {
 public:
  // Handler of the unit's own state broadcast, through each kind's override: a full site stands
  // the shop up or shows where its tradesman is needed.
  virtual void OnState(TypeState typeState);
  // Called by the tradesman on arrival; each kind records it first.
  virtual void TradesmanInPlace();
  // Writes the kind's record.
  virtual void SaveData() {}

  engine::Transform* pointTradesman() const { return pointTradesman_.get(); }
  TypeShop typeShop() const { return typeShop_; }
  std::uint32_t index() const { return index_; }
  engine::Transform* cameraPos() const { return _cameraPos.get(); }
  TradesmanMain* tradesmanComponent() const;
  void setTradesmanComponent(TradesmanMain* tradesman);
  const ShopConfigSO* shopConfigSO() const { return shopConfigSO_; }

  bool isTradesman() const { return isTradesman_; }
  bool isCameraMoveToShop() const { return isCameraMoveToShop_; }
  bool isActive() const { return isActive_; }
  void setIsActive(bool active) { isActive_ = active; }

  static constexpr auto fields() {
    using C = Main;
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("pointTradesman", &C::pointTradesman_),
                   engine::field("typeShop", &C::typeShop_), engine::field("index", &C::index_),
                   engine::field("_cameraPos", &C::_cameraPos),
                   engine::field("tradesmanComponent", &C::tradesmanComponent_)});
  }

 protected:
  // The site charges the shop's price; kinds set `shopConfigSO_` before calling it.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override {}

  engine::Ref<engine::Transform> _cameraPos;
  const ShopConfigSO* shopConfigSO_ = nullptr;
  // Copies of the kind's record.
  bool isTradesman_ = false;
  bool isCameraMoveToShop_ = false;
  bool isActive_ = false;

 private:
  glm::vec3 cameraPoint() const;

  engine::Ref<engine::Transform> pointTradesman_;
  TypeShop typeShop_ = TypeShop::Nothing;
  std::uint32_t index_ = 0;
  engine::Ref<TradesmanMain> tradesmanComponent_;
};

}  // namespace ShopComponent
