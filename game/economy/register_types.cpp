#include "game/economy/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/economy/box_detect.hpp"
#include "game/economy/box_gui.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/box_visual.hpp"
#include "game/economy/debris_config_so.hpp"
#include "game/economy/debris_detect.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/debris_move.hpp"
#include "game/economy/fence.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/economy/resource_animation_event.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/economy/resource_detect.hpp"
#include "game/economy/resource_health.hpp"
#include "game/economy/resource_main.hpp"
#include "game/economy/resource_visual.hpp"

// The box's counter is the HUD's counter row.
#include "game/ui/ui_resource.hpp"
// The inventory's tutorial record is a location's.
#include "game/world/location_config_so.hpp"

void RegisterEconomyTypes(engine::TypeRegistry& types) {
  types.record<GameResourceConfigSO>();
  types.record<RareCrystalConfigSO>();
  types.record<DebrisConfigSO>();
  types.record<ResourceConfigSO>();

  types.component<GameResourceManager>();
  types.component<DebrisMain>();
  types.component<DebrisMove>();
  types.component<DebrisDetect>();
  types.component<RareCrystalMain>();
  types.component<ResourceMain>();
  types.component<ResourceHealth>();
  types.component<ResourceDetect>();
  types.component<ResourceVisual>();
  types.component<ResourceAnimationEvent>();
  types.component<NeedResourceComponent::NeedResource>();
  types.component<BoxMain>();
  types.component<BoxDetect>();
  types.component<BoxGUI>();
  types.component<BoxVisual>();
  types.component<Fence>();
}
