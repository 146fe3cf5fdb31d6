/*
 * Enters the world's config records and components in the engine's type registry, which content
 * loading relies on to find them by type.
 */
#include "game/world/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/shops/shop_component_main.hpp"
#include "game/world/fog_manager.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_close.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_detect.hpp"
#include "game/world/location_gui.hpp"
#include "game/world/location_main.hpp"
#include "game/world/location_visual.hpp"
#include "game/world/portal_main.hpp"
#include "game/world/princess_config_so.hpp"
#include "game/world/princess_main_t.hpp"
#include "game/world/tradesman_animation_event.hpp"
#include "game/world/tradesman_config_so.hpp"
#include "game/world/tradesman_detect.hpp"
#include "game/world/tradesman_main.hpp"
#include "game/world/tradesman_move.hpp"

void RegisterWorldTypes(engine::TypeRegistry& types) {
  // Records are the shared number sets that components point at, as PrincessMainT does with its
  // PrincessConfigSO.
  types.record<LocationConfigSO>();
  types.record<TradesmanConfigSO>();
  types.record<PrincessConfigSO>();

  // Several of these, such as LocationGUI, LocationVisual and PortalMain, add nothing to their
  // base class but are still registered as types of their own. A new world component needs its
  // line here, and its header above, before content can name it.
  types.component<FogManager>();
  types.component<LocationMain>();
  types.component<LocationAnimationEvent>();
  types.component<LocationDetect>();
  types.component<LocationClose>();
  types.component<LocationGUI>();
  types.component<LocationVisual>();
  types.component<PortalMain>();
  types.component<PrincessMainT>();
  types.component<TradesmanMain>();
  types.component<TradesmanMove>();
  types.component<TradesmanDetect>();
  types.component<TradesmanAnimationEvent>();
}
