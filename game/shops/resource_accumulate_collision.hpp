#pragma once
// The collection zone at an accumulating shop's pile: tells the shop when the hero's detection
// volume comes in (his main) and goes (null).
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"

class ResourceAccumulateShopMain;
namespace BaseUnitComponent {
class Main;
}

class ResourceAccumulateCollision : public engine::Component {
 public:
  engine::Event<BaseUnitComponent::Main*> onCollisionUnit;

  static constexpr auto fields() {
    return std::tuple{engine::field("_resourceAccumulateComponent",
                                    &ResourceAccumulateCollision::_resourceAccumulateComponent)};
  }

 protected:
  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateComponent;
};
