/*
 * Enters the player's configuration records and components in the engine's type registry, which is
 * how content can refer to them. It is one function that keeps no state of its own: the caller
 * passes the registry in, and the function hands it each class as a template argument, so the full
 * class definitions have to be included here.
 */
#include "game/player/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/player/boost_config_so.hpp"
#include "game/player/boost_detect.hpp"
#include "game/player/boost_main.hpp"
#include "game/player/healing_camp_detect.hpp"
#include "game/player/healing_camp_main.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/player_control.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_gui.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/player/player_visual.hpp"
#include "game/player/ui_improve_config_so.hpp"

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // Records hold authored data, such as the improvement's title and icon, and are registered apart
  // from the components that sit on entities.
  types.record<UIImproveConfigSO>();
  types.record<OutfitConfigSO>();
  types.record<PlayerConfigSO>();
  types.record<BoostConfigSO>();

  // A new player component that content should name needs its include above and a line here.
  types.component<PlayerMain>();
  types.component<PlayerAttack>();
  types.component<PlayerHealth>();
  types.component<PlayerMove>();
  types.component<PlayerImprove>();
  types.component<PlayerDetect>();
  types.component<OutfitMain>();
  types.component<BoostMain>();
  types.component<BoostDetect>();
  types.component<PlayerControl>();
  types.component<PlayerAnimationEvent>();
  types.component<PlayerVisual>();
  types.component<PlayerGUI>();
  types.component<HealingCampMain>();
  types.component<HealingCampDetect>();
}
