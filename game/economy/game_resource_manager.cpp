/*
 * Keeps two tallies, ordinary resources by name and rare crystals by colour, and takes a change
 * through the same steps in both: update the map, write that one record, raise the GUI event with
 * the new count. `Init` fills the maps by sending the starting counts through the ordinary add
 * methods, so start-up saves and announces too. The checks build on `resourceCount` and
 * `rareCristalCount`. The remove methods do not refuse a price that is too high, so a caller that
 * must not underpay asks `checkMoreResource` or `checkMoreRareCristal` first.
 */
#include "game/economy/game_resource_manager.hpp"

#include <algorithm>

#include "engine/content/ref_codec.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_owner.hpp"
#include "game/core/saved_icon_id.hpp"

// Every save owner obeys the level manager's clear-data switch, and the tutorial's first need is
// a location's record: the two places the inventory reaches up.
#include "game/level/level_manager.hpp"
#include "game/world/location_config_so.hpp"

namespace {

// Only the count is taken from a resource's file: the name and icon come from the configuration.
struct SavedResource {
  std::string resourceName;
  SavedIconId icon;
  int amount = 0;

  static constexpr auto fields() {
    // The field names match those of `ResourceData`, because `SaveResource` writes that type under
    // the key this one is loaded from.
    return std::tuple{engine::field("resourceName", &SavedResource::resourceName),
                      engine::field("icon", &SavedResource::icon),
                      engine::field("amount", &SavedResource::amount)};
  }
};

// Taking 50 from 30 gives 0, not -20; with `all` set the amount plays no part.
int reduced(int count, int amount, bool all) {
  return all ? 0 : std::max(count - amount, 0);
}

// The whole price must be covered: a count of 5 pays 5 but not 6.
bool canPay(int count, int amount) {
  return count > 0 && amount > 0 && count >= amount;
}

}  // namespace

void GameResourceManager::Init() {
  // A name should stand in the list once, as a second entry would add its own starting count to
  // the first one's tally.
  for (const GameResourceConfigSO* config : resourceConfigSOs) {
    if (config == nullptr) continue;
    const GameResource::Data& data = config->data();
    AddResource(data, StartingCount<SavedResource>(data.resourceName));
  }
  for (const RareCrystalConfigSO* config : rareCrystalConfigSOs) {
    if (config == nullptr) continue;
    AddRareCrystal(config->typeofRareCrystal,
                   StartingCount<RareCrystalData>(ToName(config->typeofRareCrystal)));
  }
}

// Saved by AddResource and AddRareCrystal, which start each tally with it.
template <class Record>
int GameResourceManager::StartingCount(std::string_view key) const {
  Record fresh;
  // With no saved record, a test run starts the tally at `_amount` and a normal run at 0.
  fresh.amount = _isTest ? _amount : 0;
  const Record start = LoadOrSeed<Record>(
      key, LevelManager::isClearData, [&] { return fresh; }, SeedSave::byOwner);
  // A count is never below 0, whatever the file said.
  return std::max(start.amount, 0);
}

void GameResourceManager::AddResource(const GameResource::Data& data, int amount) {
  auto found = _resourceCountDict.find(data.resourceName);
  if (found != _resourceCountDict.end()) {
    found->second.amount += amount;
  } else {
    found = _resourceCountDict
                .emplace(data.resourceName, ResourceData(data.resourceName, data.icon, amount))
                .first;
  }
  // Copied before the event, so a listener that changes the tally does not alter what the tutorial
  // check below receives.
  const int count = found->second.amount;
  SaveResource(data.resourceName);
  EventManager::OnUpdateResourceGUI.raise(data.resourceName, data.icon, count);
  CheckTutorial(count);
}

void GameResourceManager::RemoveResource(const GameResource::Data& data, int amount, bool all) {
  const auto found = _resourceCountDict.find(data.resourceName);
  if (found == _resourceCountDict.end()) return;
  found->second.amount = reduced(found->second.amount, amount, all);
  const int count = found->second.amount;
  SaveResource(data.resourceName);
  EventManager::OnUpdateResourceGUI.raise(data.resourceName, data.icon, count);
}

void GameResourceManager::AddRareCrystal(TypeRareCrystal typeofRareCrystal, int amount) {
  auto found = _rareCrystalCountDict.find(typeofRareCrystal);
  if (found != _rareCrystalCountDict.end()) {
    found->second.amount += amount;
  } else {
    found =
        _rareCrystalCountDict.emplace(typeofRareCrystal, RareCrystalData(typeofRareCrystal, amount))
            .first;
  }
  const int count = found->second.amount;
  SaveRareCrystal(typeofRareCrystal);
  EventManager::OnUpdateRareCristalGUI.raise(typeofRareCrystal, count);
}

void GameResourceManager::RemoveRareCrystal(TypeRareCrystal typeofRareCrystal, int amount,
                                            bool all) {
  const auto found = _rareCrystalCountDict.find(typeofRareCrystal);
  // A colour without a tally is left alone: nothing is created, saved or announced.
  if (found == _rareCrystalCountDict.end()) return;
  found->second.amount = reduced(found->second.amount, amount, all);
  const int count = found->second.amount;
  SaveRareCrystal(typeofRareCrystal);
  EventManager::OnUpdateRareCristalGUI.raise(typeofRareCrystal, count);
}

bool GameResourceManager::checkResourceNotZero(std::string_view resourceName) const {
  return resourceCount(resourceName) > 0;
}

bool GameResourceManager::checkRareCristalNotZero(TypeRareCrystal typeofRareCrystal) const {
  return rareCristalCount(typeofRareCrystal) > 0;
}

bool GameResourceManager::checkMoreResource(std::string_view resourceName, int amount) const {
  return canPay(resourceCount(resourceName), amount);
}

bool GameResourceManager::checkMoreRareCristal(TypeRareCrystal typeofRareCrystal,
                                               int amount) const {
  return canPay(rareCristalCount(typeofRareCrystal), amount);
}

int GameResourceManager::resourceCount(std::string_view resourceName) const {
  // The map's `std::less<>` lets a string view be looked up without building a string; a name with
  // no tally counts as 0.
  const auto found = _resourceCountDict.find(resourceName);
  return found != _resourceCountDict.end() ? found->second.amount : 0;
}

int GameResourceManager::rareCristalCount(TypeRareCrystal typeofRareCrystal) const {
  const auto found = _rareCrystalCountDict.find(typeofRareCrystal);
  return found != _rareCrystalCountDict.end() ? found->second.amount : 0;
}

void GameResourceManager::AddResourceBtn() {
  for (const GameResourceConfigSO* config : resourceConfigSOs) {
    // Goes through `AddResource`, so each grant is saved, announced and checked against the
    // tutorial's price.
    if (config != nullptr) AddResource(config->data(), 50);
  }
}

void GameResourceManager::SaveResource(const std::string& resourseName) const {
  const auto found = _resourceCountDict.find(resourseName);
  if (found != _resourceCountDict.end()) SaveDataManagar::Save(resourseName, found->second);
}

void GameResourceManager::SaveRareCrystal(TypeRareCrystal typeofRareCrystal) const {
  const auto found = _rareCrystalCountDict.find(typeofRareCrystal);
  if (found != _rareCrystalCountDict.end()) {
    // Crystal records are keyed by `ToName` of the colour in the same store as the resources, so
    // no resource may share a name with a colour.
    SaveDataManagar::Save(ToName(typeofRareCrystal), found->second);
  }
}

// The tutorial's first box opens once a count lands exactly on its first price. Which resource
// reached it does not matter, and start-up counts too.
void GameResourceManager::CheckTutorial(int count) const {
  if (_tutorConfigSO == nullptr || _tutorConfigSO->needInResources.empty()) return;
  // With a price of 50, adding 5 to 45 raises the event, while adding 10 skips past it.
  if (count == _tutorConfigSO->needInResources.front().amount) {
    EventManager::OnActiveBoxInTutorial.raise();
  }
}
