#pragma once
// The hub's events by name, for traces and scenario scripts, with their arguments as JSON.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/codec.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/core/event_manager.hpp"
#include "game/level/level_data_so.hpp"
#include "game/enemies/robber_animation_event.hpp"
#include "game/core/outfit_data.hpp"

namespace island {

// How one argument type of a hub event reads from and writes to JSON. Objects (transforms,
// pictures, units) can only be given as null from a script.
template <class T>
struct HubArg {
  static engine::Json write(const T& value) {
    engine::Json json;
    engine::Codec<T>::write(value, json);
    return json;
  }
  static bool read(const engine::Json& json, T& value, std::string& error) {
    engine::ReadContext context;
    context.report = [&](std::string_view, std::string_view message) { error = message; };
    return engine::Codec<T>::read(json, value, context);
  }
};

template <class T>
struct HubArg<T*> {
  static engine::Json write(T* value) { return value == nullptr ? engine::Json() : "object"; }
  static bool read(const engine::Json& json, T*& value, std::string& error) {
    if (!json.is_null()) {
      error = "objects can only be passed as null";
      return false;
    }
    value = nullptr;
    return true;
  }
};

// Records whose types the scripts cannot build yet: traced by name only, not raisable.
template <>
struct HubArg<Boost::Data> {
  static engine::Json write(const Boost::Data&) { return "Boost.Data"; }
};
template <>
struct HubArg<Chest::Data> {
  static engine::Json write(const Chest::Data&) { return "Chest.Data"; }
};

template <class T>
concept ScriptableHubArg = requires(const engine::Json& j, T& v, std::string& e) {
  { HubArg<T>::read(j, v, e) } -> std::same_as<bool>;
};

// Calls visit(name, event) for every hub event, in declaration order, then the other statics.
template <class Visit>
void forEachHubEvent(Visit&& visit) {
  visit("OnChangeTutorial", EventManager::OnChangeTutorial);
  visit("OnActiveBoxInTutorial", EventManager::OnActiveBoxInTutorial);
  visit("OnChangeTargetCamera", EventManager::OnChangeTargetCamera);
  visit("OnLoadLevel", EventManager::OnLoadLevel);
  visit("OnStartLevel", EventManager::OnStartLevel);
  visit("OnFinishLevel", EventManager::OnFinishLevel);
  visit("OnVictory", EventManager::OnVictory);
  visit("OnChangeLevel", EventManager::OnChangeLevel);
  visit("OnSpawnPlayer", EventManager::OnSpawnPlayer);
  visit("OnActiveControlInPlayer", EventManager::OnActiveControlInPlayer);
  visit("OnFelling", EventManager::OnFelling);
  visit("OnPlayerTakeDamage", EventManager::OnPlayerTakeDamage);
  visit("OnPlayerDied", EventManager::OnPlayerDied);
  visit("OnGiveExpirience", EventManager::OnGiveExpirience);
  visit("OnImprove", EventManager::OnImprove);
  visit("OnBoost", EventManager::OnBoost);
  visit("OnChest", EventManager::OnChest);
  visit("OnUpdateOutfit", EventManager::OnUpdateOutfit);
  visit("OnEnableOutfit", EventManager::OnEnableOutfit);
  visit("OnUpdateResourceGUI", EventManager::OnUpdateResourceGUI);
  visit("OnUpdateRareCristalGUI", EventManager::OnUpdateRareCristalGUI);
  visit("OnActiveControlInEnemy", EventManager::OnActiveControlInEnemy);
  visit("OnExplosionBomb", EventManager::OnExplosionBomb);
  visit("OnTeleport", EventManager::OnTeleport);
  visit("OnShip", EventManager::OnShip);
  visit("OnLadder", EventManager::OnLadder);
  visit("OnLocationEngening", EventManager::OnLocationEngening);
  visit("OnBox", EventManager::OnBox);
  visit("OnEndCameraMoveOnLocation", EventManager::OnEndCameraMoveOnLocation);
  visit("OnShakeCameraInLocation", EventManager::OnShakeCameraInLocation);
  visit("OnEndAnimationInLocation", EventManager::OnEndAnimationInLocation);
  visit("OnDeathResourceT", EventManager::OnDeathResourceT);
  visit("OnStartBuilding", EventManager::OnStartBuilding);
  visit("OnActiveSelfHelpUI", EventManager::OnActiveSelfHelpUI);
  visit("OnEndBuilding", EventManager::OnEndBuilding);
  visit("OnActiveSelfShopUI", EventManager::OnActiveSelfShopUI);
  visit("OnAvailableRareCrystal", EventManager::OnAvailableRareCrystal);
  visit("OnQuestEnemy", EventManager::OnQuestEnemy);
  visit("OnQuestLocation", EventManager::OnQuestLocation);
  visit("OnQuestResource", EventManager::OnQuestResource);
  visit("OnQuestTradesman", EventManager::OnQuestTradesman);
  visit("OnQuest", EventManager::OnQuest);
  visit("OnTapUIQuest", EventManager::OnTapUIQuest);
  visit("OnTakeReward", EventManager::OnTakeReward);
  visit("OnShadow", EventManager::OnShadow);
  visit("OnTutorAccumulate", EventManager::OnTutorAccumulate);
  // The other static events of the game, named after their classes.
  visit("FloatingJoystick.OnTap", engine::FloatingJoystick::OnTap);
  visit("RobberAnimationEvent.OnTakePrincess", RobberAnimationEvent::OnTakePrincess);
  visit("RobberAnimationEvent.OnEndTakePrincess", RobberAnimationEvent::OnEndTakePrincess);
}

}  // namespace island
