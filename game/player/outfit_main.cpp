#include "game/player/outfit_main.hpp"

#include <algorithm>

#include "game/core/event_manager.hpp"
#include "game/core/save_owner.hpp"
#include "game/level/level_manager.hpp"

void OutfitMain::onCreate() {
  _saveDataKeys.clear();
  if (_outfitConfigSO != nullptr) {
    for (const auto& improve : _outfitConfigSO->improves) {
      const TypeImprove kind = improve.data ? improve.data->typeofImprove : TypeImprove::Nothing;
      _saveDataKeys.push_back(std::string(ToName(_outfitConfigSO->typeofOutfit)) + "_" +
                              std::string(ToName(kind)));
    }
  }
  Main::onCreate();
  Init();
}

void OutfitMain::Init() {
  for (const auto& visual : _visuals) {
    if (visual) visual->setActive(false);
  }
  _datas.clear();
  _boostAdded.clear();
  for (std::size_t i = 0; i < _saveDataKeys.size(); ++i) {
    _datas.push_back(LoadOrSeed<Outfit::Data>(_saveDataKeys[i], LevelManager::isClearData, [&] {
      const OutfitConfigSO::ImproveData& improve = _outfitConfigSO->improves[i];
      return Outfit::Data(_outfitConfigSO->typeofOutfit, _outfitConfigSO->typeofWeapon,
                          improve.data ? improve.data->typeofImprove : TypeImprove::Nothing, 1,
                          improve.baseAmount, improve.data ? improve.data->improveAmount : 0.0f);
    }));
  }
  _boostAdded.assign(_datas.size(), 0.0f);
  ActiveVisual(false);
  // Init may run again; the piece still listens once.
  EventManager::OnBoost.unsubscribe(this, &OutfitMain::OnBoost);
  EventManager::OnBoost.subscribe(this, &OutfitMain::OnBoost);
}

void OutfitMain::onStart() {
  startRoutine(AnnounceRecords());
}

// Routines end with the entity's deactivation (a hidden hero model takes the tools with it), so a
// boost cut short is undone here instead of staying on for good.
void OutfitMain::onDisable() {
  if (_isBoost) EndValueBoost();
}

void OutfitMain::onDestroy() {
  EventManager::OnBoost.unsubscribe(this, &OutfitMain::OnBoost);
}

// Late enough that the HUD and the shop cards listen by then.
engine::Routine OutfitMain::AnnounceRecords() {
  co_await engine::WaitSeconds{0.1f};
  for (const Outfit::Data& record : _datas) EventManager::OnUpdateOutfit.raise(record);
}

void OutfitMain::Improve(TypeImprove typeofImprove) {
  for (std::size_t i = 0; i < _datas.size(); ++i) {
    Outfit::Data& record = _datas[i];
    if (record.typeofImprove != typeofImprove) continue;
    record.level += 1;
    record.baseAmount += record.improveAmount;
    SaveData(i);
    EventManager::OnUpdateOutfit.raise(record);
  }
}

// The file keeps the lasting value: what a running boost added is for this run's seconds only.
void OutfitMain::SaveData(std::size_t saveDataKeyIndex) const {
  Outfit::Data lasting = _datas[saveDataKeyIndex];
  if (saveDataKeyIndex < _boostAdded.size()) lasting.baseAmount -= _boostAdded[saveDataKeyIndex];
  SaveDataManagar::Save(_saveDataKeys[saveDataKeyIndex], lasting);
}

void OutfitMain::ActiveSelfOutift() {
  if (_datas.empty() || _visuals.empty()) return;
  // A saved index may name a variant this piece no longer has: the nearest one that exists shows.
  int& index = _datas.front().indexVisual;
  index = std::clamp(index, 0, static_cast<int>(_visuals.size()) - 1);
  if (_visuals[static_cast<std::size_t>(index)]) {
    _visuals[static_cast<std::size_t>(index)]->setActive(true);
  }
}

int OutfitMain::activeVisualIndex() const {
  for (std::size_t i = 0; i < _visuals.size(); ++i) {
    if (_visuals[i] && _visuals[i]->activeSelf()) return static_cast<int>(i);
  }
  return -1;
}

void OutfitMain::NextActiveSelfOutfit() {
  if (_datas.empty() || _visuals.empty()) return;
  int& index = _datas.front().indexVisual;
  if (activeVisualIndex() >= 0) {
    if (index >= 0 && static_cast<std::size_t>(index) < _visuals.size() && _visuals[index]) {
      _visuals[index]->setActive(false);
    }
    if (static_cast<std::size_t>(index + 1) < _visuals.size()) {
      index += 1;
      SaveData(0);  // the bought tier must still show after a restart
    }
  }
  ActiveSelfOutift();
}

void OutfitMain::OnBoost(const Boost::Data& data) {
  if (_isBoost || !isActiveAndEnabled()) return;
  startRoutine(ValueBoost(data));
}

engine::Routine OutfitMain::ValueBoost(Boost::Data data) {
  _isBoost = true;
  for (std::size_t i = 0; i < _datas.size(); ++i) {
    const float before = _datas[i].baseAmount;
    _datas[i].baseAmount = before * data.multiplication;
    _boostAdded[i] = _datas[i].baseAmount - before;
  }
  co_await engine::WaitSeconds{data.cooldown};
  EndValueBoost();
}

// Only what the boost added goes: improvements made meanwhile stay.
void OutfitMain::EndValueBoost() {
  for (std::size_t i = 0; i < _datas.size(); ++i) {
    _datas[i].baseAmount -= _boostAdded[i];
    _boostAdded[i] = 0.0f;
  }
  _isBoost = false;
}
