#include "game/quests/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "game/quests/quest_config_so.hpp"
#include "game/quests/quest_control.hpp"

// The chain's field list holds its card, a HUD window.
#include "game/ui/ui_quest.hpp"

void RegisterQuestTypes(engine::TypeRegistry& types) {
  types.record<QuestConfigSO>();

  types.component<QuestControl>();
}
