#pragma once
// The hero's purse: the count of every ordinary resource by name and of every rare crystal by
// colour. Each change is written at once to the resource's own save record and announced on the
// hub, so the HUD and the shops can redraw.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/rare_crystal_config_so.hpp"

class LocationConfigSO;

class GameResourceManager : public engine::Component {
 public:
  // The saved tally of one ordinary resource.
  struct ResourceData {
    std::string resourceName;
    const engine::Sprite* icon = nullptr;  // written for readers of the file; never read back
    int amount = 0;

    ResourceData() = default;
    ResourceData(std::string resourceName, const engine::Sprite* icon, int amount)
        : resourceName(std::move(resourceName)), icon(icon), amount(amount) {}

    static constexpr auto fields() {
      return std::tuple{engine::field("resourceName", &ResourceData::resourceName),
                        engine::field("icon", &ResourceData::icon),
                        engine::field("amount", &ResourceData::amount)};
    }
  };

  // The saved tally of one rare crystal colour.
  struct RareCrystalData {
    TypeRareCrystal typeofRareCrystal = TypeRareCrystal::blue;
    int amount = 0;

    RareCrystalData() = default;
    RareCrystalData(TypeRareCrystal typeofRareCrystal, int amount)
        : typeofRareCrystal(typeofRareCrystal), amount(amount) {}

    static constexpr auto fields() {
      return std::tuple{engine::field("typeofRareCrystal", &RareCrystalData::typeofRareCrystal),
                        engine::field("amount", &RareCrystalData::amount)};
    }
  };

  // Creates the tally when missing; amounts are 0 or more and are not clamped.
  void AddResource(const GameResource::Data& data, int amount);
  // Never refuses: the count stops at 0. A name without a tally is ignored.
  void RemoveResource(const GameResource::Data& data, int amount, bool all);
  void AddRareCrystal(TypeRareCrystal typeofRareCrystal, int amount);
  void RemoveRareCrystal(TypeRareCrystal typeofRareCrystal, int amount, bool all);

  bool checkResourceNotZero(std::string_view resourceName) const;
  bool checkRareCristalNotZero(TypeRareCrystal typeofRareCrystal) const;
  // Whether a price of `amount` can be paid; a price of 0 or less never can.
  bool checkMoreResource(std::string_view resourceName, int amount) const;
  bool checkMoreRareCristal(TypeRareCrystal typeofRareCrystal, int amount) const;
  int resourceCount(std::string_view resourceName) const;
  int rareCristalCount(TypeRareCrystal typeofRareCrystal) const;

  // Debug button: 50 of every configured resource.
  void AddResourceBtn();

  static constexpr auto fields() {
    using C = GameResourceManager;
    return std::tuple{engine::field("resourceConfigSOs", &C::resourceConfigSOs),
                      engine::field("rareCrystalConfigSOs", &C::rareCrystalConfigSOs),
                      engine::field("_amount", &C::_amount), engine::field("_isTest", &C::_isTest),
                      engine::field("_tutorConfigSO", &C::_tutorConfigSO)};
  }
  static constexpr auto methods() {
    return std::tuple{engine::method("AddResourceBtn", &GameResourceManager::AddResourceBtn)};
  }

  // Their order is the start-up order, and so the order of the HUD's rows.
  std::vector<const GameResourceConfigSO*> resourceConfigSOs;
  std::vector<const RareCrystalConfigSO*> rareCrystalConfigSOs;

 protected:
  // On the first frame rather than on creation, so the HUD is listening when the counts go out.
  void onStart() override { Init(); }

 private:
  void Init();
  // The tally's count from its save record of type Record, or the start's.
  template <class Record>
  int StartingCount(std::string_view key) const;
  void SaveResource(const std::string& resourseName) const;
  void SaveRareCrystal(TypeRareCrystal typeofRareCrystal) const;
  void CheckTutorial(int count) const;

  int _amount = 0;
  bool _isTest = false;
  const LocationConfigSO* _tutorConfigSO = nullptr;
  std::map<std::string, ResourceData, std::less<>> _resourceCountDict;
  std::map<TypeRareCrystal, RareCrystalData> _rareCrystalCountDict;
};
