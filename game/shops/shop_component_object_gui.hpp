#pragma once
// A shop's overhead side and its hold on the kind's screen panel: the panel opens once the hero
// has stood still in front of the working shop for `_interval` seconds, closes when he walks
// away, and stays shut while he lingers after closing it himself.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/shops/build_component.hpp"

class ShopGUIParent;

namespace ShopComponent {

class Main;
class Detection;

class ObjectGUI : public BuildComponent::ObjectGUI {
 public:
  // Handler of the shop's state broadcast.
  virtual void OnState(TypeState typeofState);
  // Handler of the detection's `onDetectTarget`.
  virtual void UpdateTarget(BaseUnitComponent::Main* unit);
  virtual void EnableUI();
  virtual void DisableUI();
  // The per-frame step.
  virtual void ActiveShop();

  ShopGUIParent* inforParent() const;
  bool isOpen() const { return _isOpen; }

  static constexpr auto fields() {
    using C = ObjectGUI;
    return std::tuple_cat(BaseUnitComponent::ObjectGUI::fields(),
                          std::tuple{engine::field("_headerStr", &C::_headerStr),
                                     engine::field("_typeShop", &C::_typeShop),
                                     engine::field("_interval", &C::_interval)});
  }

 protected:
  // Kinds set `_shopComponent` first.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void update() override { ActiveShop(); }

  std::string _headerStr;
  TypeShop _typeShop = TypeShop::Nothing;
  Main* _shopComponent = nullptr;
  engine::Ref<ShopGUIParent> _inforParent;
  engine::Ref<BaseUnitComponent::Main> _targetUnit;
  bool _isOpen = false;
  float _interval = 0.5f;  // seconds the hero stands idle before the panel opens
  float _countTime = 0.0f;

 private:
  Detection* detection() const;
};

}  // namespace ShopComponent
