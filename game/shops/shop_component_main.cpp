/*
 * Chooses the camera event for a paid site. Payment reaches OnState and the tradesman reaches
 * TradesmanInPlace; whichever comes second raises OnEndBuilding. Both check isActive_, which
 * Visual::ImproveBuild sets, so a working shop raises nothing.
 */
#include "game/shops/shop_component_main.hpp"

#include "game/core/event_manager.hpp"

// A shop hides its tradesman's prompt when he arrives: the world's tradesman serves the shop.
#include "game/world/tradesman_main.hpp"

namespace ShopComponent {

TradesmanMain* Main::tradesmanComponent() const {
  return tradesmanComponent_.get();
}

void Main::setTradesmanComponent(TradesmanMain* tradesman) {
  tradesmanComponent_ = tradesman;
}

void Main::onCreate() {
  setNeedResourceConfigSO(shopConfigSO_);
  BuildComponent::Main::onCreate();
}

void Main::onEnable() {
  BuildComponent::Main::onEnable();
}

// Falls back to the origin when no camera point is linked.
glm::vec3 Main::cameraPoint() const {
  return _cameraPos ? _cameraPos->position() : glm::vec3(0.0f);
}

void Main::OnState(TypeState typeState) {
  if (typeState != TypeState::idle || isActive_) return;
  if (isTradesman_) {
    EventManager::OnEndBuilding.raise(cameraPoint(), true, typeShop_);
  } else if (!isCameraMoveToShop_) {
    EventManager::OnStartBuilding.raise(cameraPoint(), true, typeShop_);
    // Set before the save so that SaveData can record it; later idle broadcasts then skip this
    // flight.
    isCameraMoveToShop_ = true;
    SaveData();
  }
}

// Arriving before payment only hides the prompt and saves, leaving the flight to OnState.
void Main::TradesmanInPlace() {
  if (tradesmanComponent_) tradesmanComponent_->AcitveCanvas(false);
  SaveData();
  if (this->typeState() == TypeState::idle && !isActive_) {
    EventManager::OnEndBuilding.raise(cameraPoint(), true, typeShop_);
  }
}

}  // namespace ShopComponent
