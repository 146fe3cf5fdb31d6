/*
 * Tracks what a build site's boxes are still owed. `Init` loads the saved record, or seeds it from
 * the configuration, and hands each matched box its outstanding count. `RemoveResource` then
 * passes a payment step on to the boxes, `SaveData` writes a new outstanding amount to the record,
 * and `BoxCompleted` counts the boxes down until the unit changes to `idle`. While the unit is in
 * that state, `isNeedResource` is false and payment steps do nothing.
 */
#include "game/economy/need_resource.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/box_main.hpp"

// A site obeys the level manager's clear-data switch, like every save owner.
#include "game/level/level_manager.hpp"

namespace NeedResourceComponent {

namespace {

// Gives `names.size()` when the name is absent, which the callers test for.
std::size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

std::string NeedResource::saveKey() const {
  std::string key(kSaveKeyPrefix);
  if (_needResourceComponent) key += _needResourceComponent->saveKeyName();
  return key;
}

void NeedResource::onStart() {
  Init();
  // Checked after `Init`, so a change to `idle` made during it hides the boxes as well.
  if (_needResourceComponent && _needResourceComponent->typeState() == TypeState::idle) {
    BoxActiveSelf(false);
  }
}

void NeedResource::Init() {
  const NeedResourceConfigSO* config =
      _needResourceComponent ? _needResourceComponent->needResourceConfigSO() : nullptr;
  if (config == nullptr || _boxMains.empty()) return;
  LoadOrSeed(*config);
  // Set before the boxes are initialised, as `BoxCompleted` counts it down.
  _needResourceAmount = static_cast<int>(_boxMains.size());
  bool joined = false;
  for (std::size_t i = 0; i < config->needInResources.size(); ++i) {
    const NeedResourceConfigSO::Need& need = config->needInResources[i];
    if (need.resourceConfigSO == nullptr) continue;
    int owed = 0;
    // `OwedFor` stands left of `||` so that it still runs after an earlier need has joined; the
    // other way round, later needs would keep an owed count of 0.
    joined = OwedFor(i, need, owed) || joined;
    // Boxes are matched by debris kind, not by name: a need without such a box is never paid.
    if (BoxMain* box = BoxFor(need.resourceConfigSO->typeDebris())) {
      box->Init(this, need.resourceConfigSO->data(), owed);
    }
  }
  if (joined) SaveDataManagar::Save(saveKey(), data_);
}

void NeedResource::LoadOrSeed(const NeedResourceConfigSO& config) {
  const std::string key = saveKey();
  if (LevelManager::isClearData) SaveDataManagar::Clear(key);
  if (!SaveDataManagar::CheckData(key)) {
    data_ = {};
    for (const auto& need : config.needInResources) {
      if (need.resourceConfigSO == nullptr) continue;
      // Both lists grow before `SaveData` is called, since it finds the entry by name and ignores
      // a name it does not know.
      data_.boxNames.push_back(need.resourceConfigSO->data().resourceName);
      data_.boxAmount.push_back(need.amount);
      SaveData(data_.boxNames.back(), need.amount);
    }
  }
  data_ = SaveDataManagar::Load<Data>(key);
}

bool NeedResource::OwedFor(std::size_t index, const NeedResourceConfigSO::Need& need, int& owed) {
  const std::string& name = need.resourceConfigSO->data().resourceName;
  std::vector<std::string>& names = data_.boxNames;
  std::vector<int>& amounts = data_.boxAmount;
  const bool named = indexOf(names, name) < names.size();
  if (named && index < amounts.size()) {
    owed = std::max(amounts[index], 0);
    return false;
  }
  // With names [wood], amounts [3] and a new need of 5 stone, the name goes to position 1, the
  // amounts become [3, 5], and the caller saves the record.
  owed = need.amount;
  if (!named) names.push_back(name);
  // The entry is found by name when the site saves, so it must stand beside its name.
  const std::size_t at = indexOf(names, name);
  if (amounts.size() <= at) amounts.resize(at + 1, owed);
  amounts[at] = owed;
  return true;
}

BoxMain* NeedResource::BoxFor(TypeDebris typeDebris) const {
  for (const auto& box : _boxMains) {
    if (box && box->typeDebris() == typeDebris) return box.get();
  }
  return nullptr;
}

void NeedResource::SaveData(const std::string& resource, int amount) {
  const std::size_t at = indexOf(data_.boxNames, resource);
  if (at >= data_.boxNames.size() || at >= data_.boxAmount.size()) return;
  data_.boxAmount[at] = amount;
  SaveDataManagar::Save(saveKey(), data_);
}

bool NeedResource::isNeedResource() const {
  if (!_needResourceComponent) return false;
  const TypeState state = _needResourceComponent->typeState();
  return state != TypeState::idle && state != TypeState::die;
}

void NeedResource::RemoveResource() {
  _isNeedResource = isNeedResource();
  if (!_isNeedResource) return;
  for (const auto& box : _boxMains) {
    if (box) box->RemoveResource();
  }
}

void NeedResource::ResourceClose() {
  for (const auto& box : _boxMains) {
    if (box) box->Close();
  }
}

void NeedResource::BoxActiveSelf(bool isActive) {
  for (const auto& box : _boxMains) {
    if (box) box->entity().setActive(isActive);
  }
}

void NeedResource::BoxCompleted() {
  // With three boxes the count runs 2, 1, 0 and the third call changes the state; a later call
  // goes below 0 and changes nothing else.
  if (--_needResourceAmount == 0 && _needResourceComponent) {
    _needResourceComponent->ChangeState(TypeState::idle);
  }
}

// Finishes the site without waiting for the boxes; it touches neither the counter nor the record
// itself.
void NeedResource::Complete() {
  if (_needResourceComponent) _needResourceComponent->ChangeState(TypeState::idle);
  ResourceClose();
}

}  // namespace NeedResourceComponent
