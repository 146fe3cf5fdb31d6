/*
 * Enters the accumulating shop's types in the registry that RegisterGameTypes passes along. The
 * shop's configuration goes in as a record, while the panel, the shop's roles and its info view go
 * in as components.
 */
#include "game/shops/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/shops/resource_accumulate_animation_event.hpp"
#include "game/shops/resource_accumulate_collision.hpp"
#include "game/shops/resource_accumulate_shop.hpp"
#include "game/shops/resource_accumulate_shop_config_so.hpp"
#include "game/shops/resource_accumulate_shop_detect.hpp"
#include "game/shops/resource_accumulate_shop_gui.hpp"
#include "game/shops/resource_accumulate_shop_improve.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/shops/resource_accumulate_shop_visual.hpp"
#include "game/shops/shop_gui_parent.hpp"
#include "game/shops/ui_resource_accumulate_info.hpp"

// A shop names its tradesman, whom the world subsystem registers.
#include "game/world/tradesman_main.hpp"

// A new shop type needs both its header above and a line here. The BuildComponent bases are not
// listed, only the concrete classes.
void RegisterShopTypes(engine::TypeRegistry& types) {
  types.record<ResourceAccumulateShopConfigSO>();

  types.component<ShopGUIParent>();
  types.component<ResourceAccumulateShopMain>();
  types.component<ResourceAccumulateShop>();
  types.component<ResourceAccumulateShopDetect>();
  types.component<ResourceAccumulateCollision>();
  types.component<ResourceAccumulateShopGUI>();
  types.component<ResourceAccumulateShopImprove>();
  types.component<ResourceAccumulateShopVisual>();
  types.component<ResourceAccumulateAnimationEvent>();
  types.component<UIResourceAccumulateInfo>();
}
