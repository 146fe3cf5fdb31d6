/*
 * Registers the pools, their floating labels, the effect pieces and the labels' two config types
 * in a single call, so that content can name them.
 */
#include "game/pools/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/pools/fx_visual.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_game_resource.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_particle.hpp"
#include "game/pools/pool_projectile.hpp"
#include "game/pools/resource_dynamic_gui.hpp"
#include "game/pools/text_dynamic.hpp"

// The pools' authored templates are pieces of the subsystems above them.
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/ui/ui_resource_move.hpp"

void RegisterPoolTypes(engine::TypeRegistry& types) {
  // The configs go in as records because they are plain data that the label units point to, not
  // components on an entity.
  types.record<ResourceDynamicGUIConfigSO>();
  types.record<TextDynamicGUIConfigSO>();

  types.component<PoolManager>();
  types.component<PoolDynamicGUI>();
  types.component<PoolGameResource>();
  types.component<PoolProjectile>();
  types.component<PoolParticle>();
  // Each concrete label class needs its own line; the DynamicGUIComponent bases they derive from
  // are not registered here.
  types.component<ResourceDynamicGUIMain>();
  types.component<ResourceDynamicGUIMove>();
  types.component<ResourceDynamicGUI>();
  types.component<TextDynamicMain>();
  types.component<TextDynamicMove>();
  types.component<TextDynamicGUI>();
  // Adds nothing to its base, but is still registered as a type of its own.
  types.component<TextDynamicAnimationEvent>();
  types.component<Particle>();
  types.component<FxVisual>();
}
