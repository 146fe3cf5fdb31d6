#pragma once
// A shop's models: the build site first, the finished building once the shop stands. Putting the
// building in place punches it, plays a revival effect over it and marks the shop as working.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"
#include "game/shops/build_component.hpp"

class PoolManager;

namespace ShopComponent {

class Main;

class Visual : public BuildComponent::Visual {
 public:
  // Handler of the shop's state broadcast: a shop saved as working shows its building again.
  virtual void OnState(TypeState typeofState);
  // Puts the finished building in place; a second call changes nothing.
  virtual void ImproveBuild();
  // Hub handler: the camera has arrived at a shop of this kind.
  void OnActiveSelfShopUI(TypeShop typeShop, bool isFirst);

  std::uint32_t indexBuild() const { return _indexBuild; }

  engine::Event<> onActiveBuild;

  static constexpr auto fields() {
    using C = Visual;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::field("_builds", &C::_builds)};
  }

 protected:
  // Kinds set `_shopComponent` on creation.
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  PoolManager* _poolManager = nullptr;
  std::vector<engine::Ref<engine::Entity>> _builds;  // [0] the site, [1] the building
  Main* _shopComponent = nullptr;
  std::uint32_t _indexBuild = 0;  // the model shown
};

}  // namespace ShopComponent
