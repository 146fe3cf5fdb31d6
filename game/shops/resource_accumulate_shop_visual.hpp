#pragma once
// An accumulating shop's models and its pile: the pieces under `resourceParent` stand for the
// stock, piece i once it passes (maxPerMax / pieces) × (i + 1), each shown at the next end of the
// production animation. Before the kind's tutorial the new building shows its whole pile, still.
// Once a second it tells whether the camera is near enough for the overhead bar.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/shops/shop_component_visual.hpp"

class ResourceAccumulateShopMain;
class ResourceAccumulateShop;
class ResourceAccumulateAnimationEvent;

class ResourceAccumulateShopVisual : public ShopComponent::Visual {
 public:
  void OnState(TypeState typeofState) override;
  void ImproveBuild() override;
  void OnAddResource(std::uint32_t amount);
  void OnRemoveResource(std::uint32_t amount);
  void OnEndAnimation();
  void OnTutorAccumulate(glm::vec3, bool, TypeShop) {}

  engine::Transform* resourceParent() const { return _resourceParent.get(); }
  const std::vector<float>& amountResources() const { return _amountResources; }
  int indexResource() const { return _indexResource; }

  static constexpr auto fields() {
    using C = ResourceAccumulateShopVisual;
    return std::tuple_cat(
        ShopComponent::Visual::fields(),
        std::tuple{
            engine::field("_resourceAccumulateShopComponent", &C::_resourceAccumulateShopComponent),
            engine::field("resourceParent", &C::_resourceParent),
            engine::field("_distance", &C::_distance), engine::field("_interavl", &C::_interavl)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void fixedUpdate() override;

  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateShopComponent;
  engine::Ref<engine::Transform> _resourceParent;
  ResourceAccumulateShop* _resourceAccumulateShop = nullptr;
  ResourceAccumulateAnimationEvent* _resourceAccumulateShopAnimationEvent = nullptr;
  engine::Ref<engine::Transform> _mainCameraT;
  float _distance = 80.0f;
  float _countTime = 0.0f;
  float _interavl = 1.0f;               // seconds between distance checks
  std::vector<float> _amountResources;  // one threshold a piece; empty until first built
  int _indexResource = 0;               // cursor into the pieces

 private:
  bool Staffed() const;
  // False when there are no pieces: nothing to build.
  bool BuildThresholds();
  void ShowPiece(std::size_t index, bool isActive);
  void ShowAllPieces(bool isActive);
  void ActiveAnimator(bool isActive);
  void Subscribe(bool on);
};
