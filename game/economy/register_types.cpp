/*
 * Hands the economy's config records and components to the type registry, so that content can
 * refer to them. Records go through record and world components through component. The calls are
 * templates over the concrete classes, which is why this file includes the full headers while its
 * own header gets by with a forward declaration.
 */
#include "game/economy/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/economy/box_detect.hpp"
#include "game/economy/box_gui.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/box_visual.hpp"
#include "game/economy/chest_config_so.hpp"
#include "game/economy/chest_detect.hpp"
#include "game/economy/chest_main.hpp"
#include "game/economy/debris_config_so.hpp"
#include "game/economy/debris_detect.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/debris_move.hpp"
#include "game/economy/fence.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/economy/rare_crystal_detect.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/economy/rare_crystal_move.hpp"
#include "game/economy/rare_crystal_visual.hpp"
#include "game/economy/resource_animation_event.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/economy/resource_detect.hpp"
#include "game/economy/resource_health.hpp"
#include "game/economy/resource_main.hpp"
#include "game/economy/resource_visual.hpp"

// The box's counter is the HUD's counter row.
#include "game/ui/ui_resource.hpp"
// The inventory's tutorial record is a location's, and a placed rare crystal names its location.
#include "game/world/location_config_so.hpp"
#include "game/world/location_main.hpp"

void RegisterEconomyTypes(engine::TypeRegistry& types) {
  // A derived record such as ResourceConfigSO joins its base's fields to its own in its fields(),
  // so it is registered as a type in its own right and carries the complete list.
  types.record<GameResourceConfigSO>();
  types.record<RareCrystalConfigSO>();
  types.record<DebrisConfigSO>();
  types.record<ResourceConfigSO>();
  types.record<ChestConfigSO>();

  types.component<GameResourceManager>();
  types.component<DebrisMain>();
  types.component<DebrisMove>();
  types.component<DebrisDetect>();
  types.component<RareCrystalMain>();
  types.component<RareCrystalMove>();
  types.component<RareCrystalDetect>();
  // Adds nothing to its base, yet it needs its own type: RareCrystalMove looks the model up by
  // exactly this class.
  types.component<RareCrystalVisual>();
  types.component<ChestMain>();
  types.component<ChestDetect>();
  types.component<ResourceMain>();
  types.component<ResourceHealth>();
  types.component<ResourceDetect>();
  types.component<ResourceVisual>();
  // This one offers a method beside its base's: OnEndRevive is listed by name so that the
  // animation clip can call it.
  types.component<ResourceAnimationEvent>();
  // Lives in the namespace that also holds the site's base classes; those bases are not registered
  // here.
  types.component<NeedResourceComponent::NeedResource>();
  types.component<BoxMain>();
  types.component<BoxDetect>();
  types.component<BoxGUI>();
  types.component<BoxVisual>();
  types.component<Fence>();
}
