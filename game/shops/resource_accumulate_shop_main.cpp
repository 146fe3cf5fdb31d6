/*
 * Loads or seeds a shop's record, restores the shop from it and writes it back as the shop
 * changes. Creation builds the save key, reads the record into `_data` and copies its flags to the
 * base before the base's own creation step. Start then shows level and price and re-enters the
 * recorded state. Later the state handler, the improve handler and `SaveData` each write the whole
 * record under the same key, so `_data` has to be up to date before any of them saves.
 */
#include "game/shops/resource_accumulate_shop_main.hpp"

#include "engine/content/ref_codec.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/core/save_owner.hpp"
#include "game/core/saved_icon_id.hpp"
#include "game/shops/resource_accumulate_shop_gui.hpp"
#include "game/shops/resource_accumulate_shop_improve.hpp"

// A shop's record obeys the level manager's clear-data switch, like every save owner.
#include "game/level/level_manager.hpp"

namespace {

// The currency as the file holds it: plain values and an icon id in place of the sprite pointer
// kept at run time.
struct SavedResource {
  TypeObject typeofObject = TypeObject::resource;
  TypeWeapon typeofWeapon = TypeWeapon::sword;
  std::string resourceName;
  SavedIconId icon;

  static constexpr auto fields() {
    return std::tuple{engine::field("typeofObject", &SavedResource::typeofObject),
                      engine::field("typeofWeapon", &SavedResource::typeofWeapon),
                      engine::field("resourceName", &SavedResource::resourceName),
                      engine::field("icon", &SavedResource::icon)};
  }
};

// The record as its file holds it: `Data` with the currency read as above.
struct SavedData : ResourceAccumulateShopMain::Data {
  // Stands in for the inherited `accumulateResourceData` when the record is read; that member is
  // not listed in `fields()` below.
  SavedResource savedResource;

  static constexpr auto fields() {
    using D = ResourceAccumulateShopMain::Data;
    using S = SavedData;
    // The names match those in `Data::fields()`, since later saves pass a `Data` while loading
    // reads a `SavedData`. A field added to `Data` has to be added here too, or it would not be
    // read back.
    return std::tuple{engine::field("typeofState", &S::typeofState),
                      engine::field("accumulateResourceData", &S::savedResource),
                      engine::field("level", &S::level),
                      engine::field("maxLevel", &S::maxLevel),
                      engine::field("price", &S::price),
                      engine::field("resourceCount", &S::resourceCount),
                      engine::field("isTradesman", &S::isTradesman),
                      engine::field("isCameraMoveToShop", &S::isCameraMoveToShop),
                      engine::field("maxPerMin", &S::maxPerMin),
                      engine::field("improvePerMin", &S::improvePerMin),
                      engine::field("maxPerMax", &S::maxPerMax),
                      engine::field("improvePerMax", &S::improvePerMax),
                      engine::field("isActive", &S::isActive),
                      engine::field("isTutorTree", &D::isTutorTree),
                      engine::field("isTutorCrystal", &D::isTutorCrystal)};
  }
};

SavedData ToSaved(const ResourceAccumulateShopMain::Data& data) {
  SavedData saved;
  // Assigns the base part alone; the currency's file form is filled in by hand below.
  static_cast<ResourceAccumulateShopMain::Data&>(saved) = data;
  const GameResource::Data& resource = data.accumulateResourceData;
  saved.savedResource.typeofObject = resource.typeofObject;
  saved.savedResource.typeofWeapon = resource.typeofWeapon;
  saved.savedResource.resourceName = resource.resourceName;
  // A currency without an icon is stored as a JSON null.
  saved.savedResource.icon.id =
      resource.icon != nullptr ? engine::Json(resource.icon->id()) : engine::Json(nullptr);
  return saved;
}

}  // namespace

// Needs a config, which the caller has already checked. Members not set here keep their defaults,
// so a new shop begins at level 1 in state `Nothing`, with no tradesman and the start price as the
// cost of its first upgrade.
ResourceAccumulateShopMain::Data ResourceAccumulateShopMain::FreshData() const {
  Data fresh;
  const ResourceAccumulateShopConfigSO& config = *_resourceAccumulateConfigSO;
  if (config.currencyPrice != nullptr) fresh.accumulateResourceData = config.currencyPrice->data();
  fresh.maxLevel = config.maxLevel;
  fresh.price = config.startPrice;
  fresh.maxPerMin = config.maxPerMin;
  fresh.improvePerMin = config.improvePerMin;
  fresh.maxPerMax = config.maxPerMax;
  fresh.improvePerMax = config.improvePerMax;
  return fresh;
}

void ResourceAccumulateShopMain::onCreate() {
  if (_resourceAccumulateConfigSO != nullptr) {
    const GameResourceConfigSO* currency = _resourceAccumulateConfigSO->currencyPrice;
    // A resource named "wood" and index 2 give "Shop_Accumulated_wood2". Renaming the resource or
    // changing the index therefore makes the shop look for a different record.
    _saveDataKey = std::string(kSaveKeyPrefix) +
                   (currency != nullptr ? currency->data().resourceName : std::string()) +
                   std::to_string(index());
    // Set by the seeding function, so it tells a new record from a loaded one once `LoadOrSeed`
    // returns.
    bool fresh = false;
    const SavedData saved =
        LoadOrSeed<SavedData>(_saveDataKey, LevelManager::isClearData, [this, &fresh] {
          fresh = true;
          return ToSaved(FreshData());
        });
    // Copies just the `Data` part, so the currency has to be carried over field by field
    // afterwards. A loaded record brings its own level cap and production numbers; the config
    // supplies those to a fresh one.
    _data = saved;
    _data.accumulateResourceData.typeofObject = saved.savedResource.typeofObject;
    _data.accumulateResourceData.typeofWeapon = saved.savedResource.typeofWeapon;
    _data.accumulateResourceData.resourceName = saved.savedResource.resourceName;
    // The sprite comes from the config, not from the saved id, so a changed icon shows up with old
    // records too.
    _data.accumulateResourceData.icon = currency != nullptr ? currency->data().icon : nullptr;
    // A fresh record leaves the kind's flag as the run has it.
    if (!fresh && typeShop() == TypeShop::accumulateCrystal) IsTutorCrystal = _data.isTutorCrystal;
    if (!fresh && typeShop() == TypeShop::accumulateTree) IsTutorTree = _data.isTutorTree;
    _currencyPrice = currency != nullptr ? currency->data().resourceName : std::string();
  }
  _resourceAccumulateGUI = GetComponentFromItem<ResourceAccumulateShopGUI>();
  shopConfigSO_ = _resourceAccumulateConfigSO;
  // The base keeps its own copies of these three flags, and they are filled before its creation
  // step. `SaveData` later takes two of them back; `TradesmanInPlace` sets both copies of the
  // third.
  isTradesman_ = _data.isTradesman;
  isActive_ = _data.isActive;
  isCameraMoveToShop_ = _data.isCameraMoveToShop;
  ShopComponent::Main::onCreate();
  setSaveKeyName(_saveDataKey);
}

void ResourceAccumulateShopMain::onEnable() {
  ShopComponent::Main::onEnable();
  onState.subscribe(this, &ResourceAccumulateShopMain::OnState);
  if (auto* improve = GetComponentFromItem<ResourceAccumulateShopImprove>()) {
    improve->onImprove.subscribe(this, &ResourceAccumulateShopMain::OnImprove);
  }
}

// Undoes `onEnable` in the opposite order, with the base's step last.
void ResourceAccumulateShopMain::onDisable() {
  onState.unsubscribe(this, &ResourceAccumulateShopMain::OnState);
  if (auto* improve = GetComponentFromItem<ResourceAccumulateShopImprove>()) {
    improve->onImprove.unsubscribe(this, &ResourceAccumulateShopMain::OnImprove);
  }
  ShopComponent::Main::onDisable();
}

const engine::Sprite* ResourceAccumulateShopMain::currencyIcon() const {
  return _data.accumulateResourceData.icon;
}

void ResourceAccumulateShopMain::ShowLevelAndPrice() {
  if (_resourceAccumulateGUI == nullptr) return;
  _resourceAccumulateGUI->UpdateLevel(_data.level);
  _resourceAccumulateGUI->UpdatePrice(_data.level, currencyIcon(), _data.price);
}

void ResourceAccumulateShopMain::onStart() {
  ShowLevelAndPrice();
  // Done at start rather than creation because the GUI finds its view in its own `onCreate`, and
  // an update sent without a view is dropped.
  if (_resourceAccumulateGUI != nullptr) _resourceAccumulateGUI->UpdateIconReource(currencyIcon());
  ChangeState(_data.typeofState);
}

void ResourceAccumulateShopMain::OnState(TypeState typeState) {
  ShopComponent::Main::OnState(typeState);
  // This handler records idle and no other state, so passing through an intermediate state leaves
  // the last recorded one in the file.
  if (typeState != TypeState::idle) return;
  _data.typeofState = TypeState::idle;
  SaveDataManagar::Save(_saveDataKey, _data);
}

void ResourceAccumulateShopMain::TradesmanInPlace() {
  // Both copies are set before the state is entered again, so code run by that change, such as the
  // GUI's `Staffed()`, already sees the tradesman.
  _data.isTradesman = true;
  isTradesman_ = true;
  ChangeState(_data.typeofState);
  ShopComponent::Main::TradesmanInPlace();
}

void ResourceAccumulateShopMain::SaveData() {
  // These two flags live in the base while the shop runs, so the record takes their current values
  // just before it is written.
  _data.isActive = isActive_;
  _data.isCameraMoveToShop = isCameraMoveToShop_;
  SaveDataManagar::Save(_saveDataKey, _data);
}

// The level cap is not checked here; `ResourceAccumulateShopImprove::Improve` does that before it
// raises the event. Production and capacity are left alone.
void ResourceAccumulateShopMain::OnImprove() {
  _data.level += 1;
  if (_resourceAccumulateGUI != nullptr) _resourceAccumulateGUI->UpdateLevel(_data.level);
  // The step is added to the price just paid: with a start price of 10 and a step of 5, the first
  // upgrade costs 10, the second 15 and the third 20.
  if (_resourceAccumulateConfigSO != nullptr)
    _data.price += _resourceAccumulateConfigSO->improvePrice;
  if (_resourceAccumulateGUI != nullptr) {
    _resourceAccumulateGUI->UpdatePrice(_data.level, currencyIcon(), _data.price);
  }
  // Saved after both changes, so the file holds the new level together with its new price.
  SaveDataManagar::Save(_saveDataKey, _data);
}

// The answer belongs to the kind, not to this shop: the flags are static, so one shop's tutorial
// counts for the others of its kind. Kinds without a flag here report false every time.
bool ResourceAccumulateShopMain::TutorialDone() const {
  switch (typeShop()) {
    case TypeShop::accumulateTree:
      return IsTutorTree;
    case TypeShop::accumulateCrystal:
      return IsTutorCrystal;
    default:
      return false;
  }
}
