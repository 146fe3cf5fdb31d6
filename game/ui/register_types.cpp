/*
 * Registers this folder's configuration records and components with the type registry, which is
 * how content gets to name them. A class missing from this list cannot be named by content through
 * this function, even if it declares its fields.
 */
#include "game/ui/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/ui/shadow_window.hpp"
#include "game/ui/ui_grade.hpp"
#include "game/ui/ui_help.hpp"
#include "game/ui/ui_help_config_so.hpp"
#include "game/ui/ui_improve.hpp"
#include "game/ui/ui_improve_control.hpp"
#include "game/ui/ui_look_at_camera.hpp"
#include "game/ui/ui_player.hpp"
#include "game/ui/ui_quest.hpp"
#include "game/ui/ui_resource.hpp"
#include "game/ui/ui_resource_config_so.hpp"
#include "game/ui/ui_resource_control.hpp"
#include "game/ui/ui_resource_move.hpp"
#include "game/ui/ui_resource_position.hpp"
#include "game/ui/ui_setting.hpp"

void RegisterUITypes(engine::TypeRegistry& types) {
  // Records are shared configuration data, not parts of an entity.
  types.record<UIResourceConfigSO>();
  types.record<UIHelpConfigSO>();

  // Components sit on entities; a new one needs its include above and a line here.
  types.component<UIPlayer>();
  types.component<UIResourceControl>();
  types.component<UIResource>();
  types.component<UIResourcePosition>();
  types.component<UIResourceMove>();
  types.component<UIImproveControl>();
  types.component<UIImprove>();
  types.component<UIGrade>();
  types.component<UIHelp>();
  types.component<UIQuest>();
  types.component<ShadowWindow>();
  types.component<UISetting>();
  types.component<UILookAtCamera>();
}
