#include "game/register_types.hpp"

#include "engine/content/engine_types.hpp"
#include "game/camera/camera_config_so.hpp"
#include "game/camera/camera_main.hpp"
#include "game/camera/camera_move.hpp"
#include "game/camera/camera_raycast.hpp"
#include "game/core/audio_manager.hpp"
#include "game/core/bootstrap.hpp"
#include "game/core/entity_dont_destroy.hpp"
#include "game/core/first_mono_installer.hpp"
#include "game/core/level_data_so.hpp"
#include "game/core/level_manager.hpp"
#include "game/core/main_canvas.hpp"
#include "game/core/time_manager.hpp"
#include "game/economy/debris_config_so.hpp"
#include "game/enemies/projectile_config_so.hpp"
#include "game/economy/debris_detect.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/debris_move.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/economy/resource_animation_event.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/economy/resource_detect.hpp"
#include "game/economy/resource_health.hpp"
#include "game/economy/resource_main.hpp"
#include "game/economy/resource_visual.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/player/boost_config_so.hpp"
#include "game/player/boost_detect.hpp"
#include "game/player/boost_main.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/player_control.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/player/ui_improve_config_so.hpp"
#include "game/pools/fx_visual.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_game_resource.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_particle.hpp"
#include "game/pools/pool_projectile.hpp"
#include "game/pools/resource_dynamic_gui.hpp"
#include "game/pools/text_dynamic.hpp"
#include "game/ui/ui_grade.hpp"
#include "game/ui/ui_improve.hpp"
#include "game/ui/ui_improve_control.hpp"
#include "game/ui/ui_player.hpp"
#include "game/ui/ui_resource.hpp"
#include "game/ui/ui_resource_config_so.hpp"
#include "game/ui/ui_resource_control.hpp"
#include "game/ui/ui_resource_move.hpp"
#include "game/ui/ui_resource_position.hpp"
#include "game/world/fog_manager.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_main.hpp"

void RegisterGameTypes(engine::TypeRegistry& types) {
  types.record<LevelDataSO>();
  types.record<GameResourceConfigSO>();
  types.record<RareCrystalConfigSO>();
  types.record<LocationConfigSO>();
  types.record<DebrisConfigSO>();
  types.record<ResourceDynamicGUIConfigSO>();
  types.record<TextDynamicGUIConfigSO>();
  types.record<UIImproveConfigSO>();
  types.record<OutfitConfigSO>();
  types.record<PlayerConfigSO>();
  types.record<BoostConfigSO>();
  types.record<CameraConfigSO>();
  types.record<ResourceConfigSO>();
  types.record<UIResourceConfigSO>();
  types.record<ProjectileConfigSO>();

  engine::registerEngineTypes(types);

  types.component<Bootstrap>();
  types.component<FirstMonoInstaller>();
  types.component<LevelManager>();
  types.component<AudioManager>();
  types.component<TimeManager>();
  types.component<EntityDontDestroy>();
  types.component<MainCanvas>();
  types.component<GameResourceManager>();
  types.component<PoolManager>();
  types.component<FogManager>();
  types.component<LocationMain>();
  types.component<LocationAnimationEvent>();
  types.component<CameraMain>();
  types.component<CameraMove>();
  types.component<CameraRaycast>();

  types.component<PoolDynamicGUI>();
  types.component<PoolGameResource>();
  types.component<PoolProjectile>();
  types.component<PoolParticle>();
  types.component<DebrisMain>();
  types.component<DebrisMove>();
  types.component<DebrisDetect>();
  types.component<ResourceDynamicGUIMain>();
  types.component<ResourceDynamicGUIMove>();
  types.component<ResourceDynamicGUI>();
  types.component<TextDynamicMain>();
  types.component<TextDynamicMove>();
  types.component<TextDynamicGUI>();
  types.component<TextDynamicAnimationEvent>();
  types.component<Particle>();
  types.component<FxVisual>();
  types.component<RareCrystalMain>();
  types.component<ProjectileMain>();
  types.component<ResourceMain>();
  types.component<ResourceHealth>();
  types.component<ResourceDetect>();
  types.component<ResourceVisual>();
  types.component<ResourceAnimationEvent>();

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

  types.component<UIPlayer>();
  types.component<UIResourceControl>();
  types.component<UIResource>();
  types.component<UIResourcePosition>();
  types.component<UIResourceMove>();
  types.component<UIImproveControl>();
  types.component<UIImprove>();
  types.component<UIGrade>();
}
