/*
 * Carries a location from its paid build site to its saved, opened state. Init() reads the record
 * and restores what was taken or activated; the idle state then starts the opening, which goes on
 * through events: camera arrival, opening animation, OnEndAnimation(), and a second arrival that
 * shows the next site. Die() copies the next location into the world and raises the event on which
 * barriers are checked. _data.enabled separates the two ways through: false means a first opening
 * with flights and a save, true means a replay from the record that skips both.
 */
#include "game/world/location_main.hpp"

#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/need_resource.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/world/location_animation_event.hpp"
#include "game/world/location_detect.hpp"
#include "game/world/portal_main.hpp"

// Locations are counted open by the level manager and obey its clear-data switch.
#include "game/level/level_manager.hpp"

namespace {

// The entry at a saved index, or null for an index outside the list.
template <class T>
T* entryAt(const std::vector<engine::Ref<T>>& list, int index) {
  // For a list of three, -1 and 3 both give null. An index inside the list whose reference is
  // empty gives null too, so callers need a single test.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

// A missing point becomes the world origin, so the box events can be raised without a check at
// each call.
glm::vec3 positionOf(const engine::Transform* point) {
  return point != nullptr ? point->position() : glm::vec3(0.0f);
}

}  // namespace

// The order matters. The animation relay is looked up first because ActiveAnimation() works
// through it, and the hiding below comes before Init(), which switches the opening back on for a
// location already saved as open. Hiding after Init() would undo that.
void LocationMain::onCreate() {
  setNeedResourceConfigSO(_locationConfigSO);
  _locationDetect = GetComponentFromItem<LocationDetect>();
  _locationAnimationEvent = GetComponentFromItem<LocationAnimationEvent>();
  // A location with a cinematic opens on camera: its opening and its objects come later.
  if (_cameraPos) {
    ActiveAnimation(false);
    for (const auto& parent : _parentSpawnObjects) {
      if (!parent) continue;
      // The children are switched off one by one and the parent is left as it is, because
      // SpawnObjectRoutine() later switches on those same children.
      for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->setActive(false);
    }
  }
  Init();
  NeedResourceComponent::Main::onCreate();
  setSaveKeyName(_locationName);
}

void LocationMain::onEnable() {
  NeedResourceComponent::Main::onEnable();
  onState.subscribe(this, &LocationMain::OnState);
  if (_locationAnimationEvent) {
    _locationAnimationEvent->onSpawnObject.subscribe(this, &LocationMain::OnSpawnObject);
    _locationAnimationEvent->onEndAnimation.subscribe(this, &LocationMain::OnEndAnimation);
  }
  EventManager::OnEndAnimationInLocation.subscribe(this, &LocationMain::OnEndAnimationInLocation);
  EventManager::OnEndCameraMoveOnLocation.subscribe(this, &LocationMain::OnEndCameraMoveOnLocation);
  // Mirrors the camera subscription, which ShowNextSite() may drop while the location is still
  // enabled.
  _listensToCamera = true;
}

void LocationMain::onDisable() {
  onState.unsubscribe(this, &LocationMain::OnState);
  if (_locationAnimationEvent) {
    _locationAnimationEvent->onSpawnObject.unsubscribe(this, &LocationMain::OnSpawnObject);
    _locationAnimationEvent->onEndAnimation.unsubscribe(this, &LocationMain::OnEndAnimation);
  }
  EventManager::OnEndAnimationInLocation.unsubscribe(this, &LocationMain::OnEndAnimationInLocation);
  // Skipped when ShowNextSite() has already removed this handler.
  if (_listensToCamera) {
    EventManager::OnEndCameraMoveOnLocation.unsubscribe(this,
                                                        &LocationMain::OnEndCameraMoveOnLocation);
    _listensToCamera = false;
  }
}

// The authored _isOpen wins over whatever the record held: the state becomes die and is saved
// before it is applied. Otherwise the unit takes up the state that Init() loaded, or Nothing for a
// fresh record.
void LocationMain::onStart() {
  if (_isOpen) {
    _data.typeState = TypeState::die;
    SaveData();
  }
  ChangeState(_data.typeState);
}

bool LocationMain::LoadOrSeed() {
  // Clearing comes before the check, so a cleared location falls into the branch below and is
  // seeded like a new one.
  if (LevelManager::isClearData) SaveDataManagar::Clear(_locationName);
  if (!SaveDataManagar::CheckData(_locationName)) {
    _data.typeState = TypeState::Nothing;
    SaveData();
    return false;
  }
  _data = SaveDataManagar::Load<Location::Data>(_locationName);
  return true;
}

void LocationMain::Init() {
  // A freshly seeded record lists no crystals or portals and is not enabled, so there is nothing
  // to restore.
  if (!LoadOrSeed()) return;
  if (_data.enabled) {
    // An enabled location is reported here because OnState() returns early for it, before its own
    // TakeLocation() call.
    if (_levelManager != nullptr) _levelManager->TakeLocation(this);
    ActiveAnimation(true);  // the opening replays and rebuilds the chain behind it
  }
  // Indexes from the file that fall outside the lists name nothing.
  for (const int index : _data.indexRareCrystals) {
    if (RareCrystalMain* crystal = entryAt(_rareCrystalComponents, index)) {
      crystal->ActiveVisual(false);
    }
  }
  for (const int index : _data.indexPortals) {
    if (PortalMain* portal = entryAt(_portalComponents, index)) portal->entity().setActive(true);
  }
}

void LocationMain::ActiveAnimation(bool isActive) {
  if (_locationAnimationEvent) _locationAnimationEvent->entity().setActive(isActive);
}

// Reacts to idle alone, the state of a paid site. The site's detection goes off first so it takes
// no more payment. Then there are three ways on: a location already enabled goes straight to the
// camera handler without a flight, one without _cameraPos finishes at once, and the others ask for
// a flight and wait for OnEndCameraMoveOnLocation().
void LocationMain::OnState(TypeState typeofState) {
  if (typeofState != TypeState::idle) return;
  _data.typeState = TypeState::idle;
  if (_locationDetect) _locationDetect->entity().setActive(false);
  if (_data.enabled) {
    OnEndCameraMoveOnLocation();
    return;
  }
  if (_levelManager != nullptr) _levelManager->TakeLocation(this);
  if (!_cameraPos) {
    ChangeState(TypeState::die);
    return;
  }
  EventManager::OnLocationEngening.raise(_cameraPos->position(), true);
}

// The event is shared by the locations, so the conditions decide whom an arrival concerns. On a
// first opening this runs twice: the first arrival finds enabled false and the state idle and
// starts the animation; OnEndAnimation() then sets enabled, so the second arrival shows the next
// site.
void LocationMain::OnEndCameraMoveOnLocation() {
  if (!_locationAnimationEvent) return;
  if (!_data.enabled && typeState() == TypeState::idle) {
    ActiveAnimation(true);
    return;
  }
  if (_data.enabled && _nextLocationMain && _nextLocationMain->cameraNexPos() != nullptr) {
    ShowNextSite();
  }
}

// The caller must have checked that _nextLocationMain is set, as it is used here without a test.
void LocationMain::ShowNextSite() {
  if (auto* site = _nextLocationMain->GetComponentFromItem<NeedResourceComponent::NeedResource>()) {
    site->BoxActiveSelf(true);
  }
  EventManager::OnBox.raise(glm::vec3(0.0f), positionOf(_nextLocationMain->controlPoint()), false);
  // Until the next activation: the next site is shown once.
  EventManager::OnEndCameraMoveOnLocation.unsubscribe(this,
                                                      &LocationMain::OnEndCameraMoveOnLocation);
  _listensToCamera = false;
}

void LocationMain::OnSpawnObject() {
  startRoutine(SpawnObjectRoutine());
}

// Switches on one child every 0.1 seconds, parent after parent: with three children they appear at
// about 0, 0.1 and 0.2 seconds, and the next parent starts at 0.3. The parent and its child count
// are read again after each wait, since either may have changed while the routine slept; an empty
// or vanished parent is passed over.
engine::Routine LocationMain::SpawnObjectRoutine() {
  co_await engine::EndOfFrame{};
  for (std::size_t p = 0; p < _parentSpawnObjects.size(); ++p) {
    for (std::size_t i = 0;; ++i) {
      engine::Entity* parent = _parentSpawnObjects[p].get();
      if (parent == nullptr || i >= parent->childCount()) break;
      parent->child(i)->setActive(true);
      co_await engine::WaitSeconds{0.1f};
    }
  }
}

// Ends both a first opening and a replay. A replay leaves after the state change and the player
// spawn, so it raises no camera or quest events and writes no save.
void LocationMain::OnEndAnimation() {
  ChangeState(TypeState::die);
  if (_isSpawnPlayer) EventManager::OnSpawnPlayer.raise();
  if (!_cameraPos || _data.enabled) return;
  if (_nextLocationMain && _nextLocationMain->cameraNexPos() != nullptr) {
    // With a next site to show, the camera is sent on to it; the else branch reports the end of
    // the engagement instead.
    EventManager::OnBox.raise(_nextLocationMain->cameraNexPos()->position(),
                              positionOf(_nextLocationMain->controlPoint()), true);
  } else {
    EventManager::OnLocationEngening.raise(glm::vec3(0.0f), false);
  }
  // Set after the change to die above, because Die() hides the next site while this flag is still
  // false. Set earlier, the next site would be left showing before the camera reaches it.
  _data.enabled = true;
  SaveData();
  EventManager::OnQuestLocation.raise();
  EventManager::OnQuest.raise(TypeQuest::location, std::string());
}

// On a replay _data.enabled is already true from the record, so the next site is left visible: no
// flight will come to reveal it. The same holds when the next location is itself open or has no
// cameraNexPos.
void LocationMain::Die() {
  if (_nextLocationMainTemplate) {
    engine::Entity& copy = world().instantiate(_nextLocationMainTemplate->entity(), nullptr, true);
    _nextLocationMain = copy.getComponent<LocationMain>();
    copy.setActive(true);
    // A site shown by a flight stays hidden until this location, once open, shows it.
    if (_nextLocationMain && _nextLocationMain->cameraNexPos() != nullptr &&
        !_nextLocationMain->data().enabled && !_data.enabled) {
      if (auto* site =
              _nextLocationMain->GetComponentFromItem<NeedResourceComponent::NeedResource>()) {
        site->BoxActiveSelf(false);
      }
    }
  }
  // Raised even where the chain ends, since barriers of other locations may be waiting for this
  // one.
  EventManager::OnEndAnimationInLocation.raise();
}

void LocationMain::OnEndAnimationInLocation() {
  DisableLocationBarrier();
}

// Drops the first barrier whose location the level manager knows as open, and forgets the entry so
// it cannot match again. Erasing invalidates the iterator, so the loop has to stop there; with two
// locations already open, the second barrier waits for the next event. An entry without a
// disBarrier still uses up its event.
void LocationMain::DisableLocationBarrier() {
  if (_targetLocations.empty() || _levelManager == nullptr) return;
  for (auto it = _targetLocations.begin(); it != _targetLocations.end(); ++it) {
    if (!it->locationMain || !_levelManager->CheckLocation(it->locationMain->locationName())) {
      continue;
    }
    if (it->disBarrier) it->disBarrier->setActive(false);
    _targetLocations.erase(it);
    return;  // one barrier an event
  }
}

void LocationMain::UpdateList(RareCrystalMain* rareCrystal, PortalMain* portal) {
  for (std::size_t i = 0; i < _rareCrystalComponents.size(); ++i) {
    // The null test keeps an empty slot in the list from matching the empty argument of a portal
    // call.
    if (rareCrystal != nullptr && _rareCrystalComponents[i].get() == rareCrystal) {
      _data.indexRareCrystals.push_back(static_cast<int>(i));
    }
  }
  for (std::size_t i = 0; i < _portalComponents.size(); ++i) {
    if (portal == nullptr || _portalComponents[i].get() != portal) continue;
    // A portal reports itself on every launch; its index is kept once.
    const int index = static_cast<int>(i);
    bool known = false;
    for (const int saved : _data.indexPortals) known = known || saved == index;
    if (!known) _data.indexPortals.push_back(index);
  }
  SaveData();
}

// Writes the whole record under the location's name, so names must be unique: two locations
// sharing one would overwrite each other's progress.
void LocationMain::SaveData() {
  SaveDataManagar::Save(_locationName, _data);
}
