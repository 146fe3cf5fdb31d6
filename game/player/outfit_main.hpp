#pragma once
// One outfit piece of the hero (a tool, the body armour or the helmet): owns one saved record per
// improvement it carries and a row of model variants shown one after another as it is upgraded.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "game/core/boost_data.hpp"
#include "game/core/enums.hpp"
#include "game/core/outfit_data.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/units/main.hpp"

class OutfitMain : public BaseUnitComponent::Main {
 public:
  const OutfitConfigSO* outfitConfigSO() const { return _outfitConfigSO; }
  const std::vector<Outfit::Data>& datas() const { return _datas; }
  const std::vector<std::string>& saveDataKeys() const { return _saveDataKeys; }
  bool isBoost() const { return _isBoost; }

  void Init();
  // Every record of that kind gains one level.
  void Improve(TypeImprove typeofImprove);
  void SaveData(std::size_t saveDataKeyIndex) const;
  void ActiveSelfOutift();
  // Shows the next variant; the last one stays.
  void NextActiveSelfOutfit();
  void OnBoost(const Boost::Data& data);

  static constexpr auto fields() {
    using C = OutfitMain;
    return std::tuple_cat(Main::fields(),
                          std::tuple{engine::field("outfitConfigSO", &C::_outfitConfigSO),
                                     engine::field("_visuals", &C::_visuals)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  engine::Routine AnnounceRecords();
  engine::Routine ValueBoost(Boost::Data data);
  void EndValueBoost();
  int activeVisualIndex() const;

 protected:
  const OutfitConfigSO* _outfitConfigSO = nullptr;
  std::vector<engine::Ref<engine::Entity>> _visuals;

 private:
  std::vector<Outfit::Data> _datas;
  std::vector<std::string> _saveDataKeys;
  std::vector<float> _boostAdded;  // what the running boost added to each record
  bool _isBoost = false;
};
