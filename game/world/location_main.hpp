#pragma once
// A location of the world: a build site whose payment opens it. Opening flies the camera to it,
// plays its opening, makes its objects appear one by one, copies the next location of the chain
// into the world, shows that one's site and saves the location as open; a later launch rebuilds
// the chain from the saved records without flights or saves.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "game/economy/need_resource_component.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_data.hpp"
#include "game/world/portal_main.hpp"

class LevelManager;
class LocationAnimationEvent;
class LocationDetect;

class LocationMain : public NeedResourceComponent::Main {
 public:
  // A barrier that falls once another location is open.
  struct TargetLocation {
    engine::Ref<LocationMain> locationMain;  // may name a template: only its name is read
    engine::Ref<engine::Entity> disBarrier;

    static constexpr auto fields() {
      return std::tuple{engine::field("locationMain", &TargetLocation::locationMain),
                        engine::field("disBarrier", &TargetLocation::disBarrier)};
    }
  };

  const std::string& locationName() const { return _locationName; }
  const LocationConfigSO* locationConfigSO() const { return _locationConfigSO; }
  void setLocationConfigSO(const LocationConfigSO* config) { _locationConfigSO = config; }
  engine::Transform* cameraNexPos() const { return _cameraNexPos.get(); }
  engine::Transform* controlPoint() const { return _controlPoint.get(); }
  LocationMain* nextLocationMain() const { return _nextLocationMain.get(); }
  const Location::Data& data() const { return _data; }
  bool isSpawnPlayer() const { return _isSpawnPlayer; }

  // Loads or seeds the record and restores taken crystals and activated portals.
  virtual void Init();
  // Handler of the unit's own state broadcast: a full site opens the location.
  virtual void OnState(TypeState typeofState);
  virtual void OnSpawnObject();
  virtual void OnEndCameraMoveOnLocation();
  virtual void OnEndAnimationInLocation();
  virtual void DisableLocationBarrier();
  // The end of the opening animation.
  virtual void OnEndAnimation();
  // Records a taken crystal or an activated portal (the other one empty), then saves.
  virtual void UpdateList(RareCrystalMain* rareCrystal, PortalMain* portal);
  virtual void SaveData();
  // The location is finished: the next one of the chain is copied in and barriers are checked.
  void Die() override;

  static constexpr auto fields() {
    using C = LocationMain;
    return std::tuple_cat(
        NeedResourceComponent::Main::fields(),
        std::tuple{engine::injected("_diContainer", &C::_diContainer),
                   engine::injected("_levelManager", &C::_levelManager),
                   engine::field("locationConfigSO", &C::_locationConfigSO),
                   engine::field("_locationName", &C::_locationName),
                   // The name content written before the field had its underscore.
                   engine::field("locationName", &C::_locationName),
                   engine::field("_nextLocationMainTemplate", &C::_nextLocationMainTemplate),
                   engine::field("_cameraPos", &C::_cameraPos),
                   engine::field("cameraNexPos", &C::_cameraNexPos),
                   engine::field("controlPoint", &C::_controlPoint),
                   engine::field("_rareCrystalComponents", &C::_rareCrystalComponents),
                   engine::field("_portalComponents", &C::_portalComponents),
                   engine::field("_parentSpawnObjects", &C::_parentSpawnObjects),
                   engine::field("_isOpen", &C::_isOpen),
                   engine::field("_targetLocations", &C::_targetLocations),
                   engine::field("_isSpawnPlayer", &C::_isSpawnPlayer)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  virtual engine::Routine SpawnObjectRoutine();

  engine::Container* _diContainer = nullptr;
  LevelManager* _levelManager = nullptr;
  const LocationConfigSO* _locationConfigSO = nullptr;
  std::string _locationName;
  engine::Ref<LocationMain> _nextLocationMainTemplate;  // a template; empty ends the chain
  engine::Ref<engine::Transform> _cameraPos;            // empty: no cinematic
  engine::Ref<engine::Transform> _cameraNexPos;
  engine::Ref<engine::Transform> _controlPoint;
  std::vector<engine::Ref<RareCrystalMain>> _rareCrystalComponents;
  std::vector<engine::Ref<PortalMain>> _portalComponents;
  std::vector<engine::Ref<engine::Entity>> _parentSpawnObjects;
  bool _isOpen = false;  // open from the start of the game
  std::vector<TargetLocation> _targetLocations;
  bool _isSpawnPlayer = false;
  engine::Ref<LocationMain> _nextLocationMain;  // the copy made when this location opened
  engine::Ref<LocationDetect> _locationDetect;
  engine::Ref<LocationAnimationEvent> _locationAnimationEvent;
  Location::Data _data;

 private:
  // The record as saved; false when there was none, and a fresh one has been saved.
  bool LoadOrSeed();
  void ShowNextSite();
  void ActiveAnimation(bool isActive);
  bool _listensToCamera = false;
};
