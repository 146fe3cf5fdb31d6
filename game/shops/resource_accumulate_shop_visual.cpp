/*
 * Keeps a pile of piece models in step with an accumulating shop's stock. The first resource
 * added, or the building appearing before the tutorial is done, fills _amountResources with one
 * threshold a piece; an empty vector means not built yet, and the handlers test for that before
 * indexing. From then on OnEndAnimation moves the cursor _indexResource up and OnRemoveResource
 * moves it down. The camera distance check in fixedUpdate runs apart from all this.
 */
#include "game/shops/resource_accumulate_shop_visual.hpp"

#include <glm/geometric.hpp>

#include "engine/content/ref_codec.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/shops/resource_accumulate_animation_event.hpp"
#include "game/shops/resource_accumulate_shop.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"

void ResourceAccumulateShopVisual::onCreate() {
  // The base class subscribes to the shop's state through _shopComponent when enabled, so the link
  // has to be set by then.
  _shopComponent = _resourceAccumulateShopComponent.get();
  if (_resourceAccumulateShopComponent) {
    _resourceAccumulateShop =
        _resourceAccumulateShopComponent->GetComponentFromItem<ResourceAccumulateShop>();
    _resourceAccumulateShopAnimationEvent =
        _resourceAccumulateShopComponent->GetComponentFromItem<ResourceAccumulateAnimationEvent>();
  }
  if (engine::Camera* camera = engine::Camera::main(world())) _mainCameraT = &camera->transform();
}

// Both branches must name the same handlers: one added only to the first would stay bound after a
// disable.
void ResourceAccumulateShopVisual::Subscribe(bool on) {
  using C = ResourceAccumulateShopVisual;
  if (on) {
    if (_resourceAccumulateShop) {
      _resourceAccumulateShop->onAddResource.subscribe(this, &C::OnAddResource);
      _resourceAccumulateShop->onRemoveResource.subscribe(this, &C::OnRemoveResource);
    }
    if (_resourceAccumulateShopAnimationEvent) {
      _resourceAccumulateShopAnimationEvent->onEndAnimation.subscribe(this, &C::OnEndAnimation);
    }
    EventManager::OnTutorAccumulate.subscribe(this, &C::OnTutorAccumulate);
  } else {
    if (_resourceAccumulateShop) {
      _resourceAccumulateShop->onAddResource.unsubscribe(this, &C::OnAddResource);
      _resourceAccumulateShop->onRemoveResource.unsubscribe(this, &C::OnRemoveResource);
    }
    if (_resourceAccumulateShopAnimationEvent) {
      _resourceAccumulateShopAnimationEvent->onEndAnimation.unsubscribe(this, &C::OnEndAnimation);
    }
    EventManager::OnTutorAccumulate.unsubscribe(this, &C::OnTutorAccumulate);
  }
}

void ResourceAccumulateShopVisual::onEnable() {
  ShopComponent::Visual::onEnable();
  Subscribe(true);
}

void ResourceAccumulateShopVisual::onDisable() {
  ShopComponent::Visual::onDisable();
  Subscribe(false);
}

void ResourceAccumulateShopVisual::onStart() {
  ShopComponent::Visual::onStart();
  ShowAllPieces(false);
}

// Asks the shop for its present state and reads the tradesman flag from the save record, not from
// the copy in Main.
bool ResourceAccumulateShopVisual::Staffed() const {
  return _resourceAccumulateShopComponent &&
         _resourceAccumulateShopComponent->typeState() == TypeState::idle &&
         _resourceAccumulateShopComponent->data().isTradesman;
}

void ResourceAccumulateShopVisual::OnState(TypeState typeofState) {
  if (Staffed()) ShopComponent::Visual::OnState(typeofState);
}

void ResourceAccumulateShopVisual::ShowPiece(std::size_t index, bool isActive) {
  if (_resourceParent && index < _resourceParent->childCount()) {
    _resourceParent->child(index)->entity().setActive(isActive);
  }
}

void ResourceAccumulateShopVisual::ShowAllPieces(bool isActive) {
  if (!_resourceParent) return;
  for (std::size_t i = 0; i < _resourceParent->childCount(); ++i) ShowPiece(i, isActive);
}

// Integer division drops the remainder: a capacity of 50 over 4 pieces gives a step of 12 and
// thresholds 12, 24, 36, 48. The early return also keeps the division away from zero pieces.
bool ResourceAccumulateShopVisual::BuildThresholds() {
  const std::size_t pieces = _resourceParent ? _resourceParent->childCount() : 0;
  if (pieces == 0 || !_resourceAccumulateShopComponent) return false;
  // Whole pieces of the capacity; a capacity below the count of pieces gives thresholds of 0.
  const std::uint32_t step =
      _resourceAccumulateShopComponent->data().maxPerMax / static_cast<std::uint32_t>(pieces);
  _amountResources.clear();
  for (std::size_t i = 0; i < pieces; ++i) {
    _amountResources.push_back(static_cast<float>(step * static_cast<std::uint32_t>(i + 1)));
  }
  return true;
}

void ResourceAccumulateShopVisual::ActiveAnimator(bool isActive) {
  if (_resourceAccumulateShopAnimationEvent) {
    _resourceAccumulateShopAnimationEvent->ActiveAnimator(isActive);
  }
}

// The base call puts the building in place and may return early, yet the steps below still run.
// The thresholds double as a run-once mark, so a repeated call before the tutorial leaves the pile
// alone.
void ResourceAccumulateShopVisual::ImproveBuild() {
  ShopComponent::Visual::ImproveBuild();
  if (!_resourceAccumulateShopComponent || _resourceAccumulateShopComponent->TutorialDone()) return;
  if (!_amountResources.empty()) return;
  ActiveAnimator(false);
  if (!BuildThresholds()) return;
  // The whole pile is about to be shown, so the cursor starts on the top piece and removals work
  // downwards. BuildThresholds returned true, so there is at least one threshold and the index is
  // not negative.
  _indexResource = static_cast<int>(_amountResources.size()) - 1;
  ShowAllPieces(true);
}

// Only the first delivery matters here: it builds the thresholds and hides the pieces, which
// OnEndAnimation then reveals.
void ResourceAccumulateShopVisual::OnAddResource(std::uint32_t) {
  if (!_amountResources.empty()) return;
  if (BuildThresholds()) ShowAllPieces(false);
}

// The cursor rests on the next piece to show. With thresholds 12, 24, 36, 48, a stock of 30 and
// the cursor at 0, pieces 0 and 1 appear and the cursor stops at 2, since 36 is not below 30. The
// comparison is strict, so a stock of exactly 12 shows nothing.
void ResourceAccumulateShopVisual::OnEndAnimation() {
  if (_amountResources.empty() || _resourceAccumulateShop == nullptr) return;
  const float stock = static_cast<float>(_resourceAccumulateShop->resourceCount());
  const int last = static_cast<int>(_amountResources.size()) - 1;
  while (_amountResources[static_cast<std::size_t>(_indexResource)] < stock) {
    ShowPiece(static_cast<std::size_t>(_indexResource), true);
    // Stopping on the last piece keeps the cursor a valid index for the next event.
    if (_indexResource == last) break;
    ++_indexResource;
  }
}

// Hides at most one piece an event. With thresholds 12, 24, 36, 48, the cursor at 2 and an amount
// of 30, 36 is greater, so piece 2 goes and the cursor drops to 1. The save below happens even
// when no piece is hidden.
void ResourceAccumulateShopVisual::OnRemoveResource(std::uint32_t amount) {
  if (!_amountResources.empty() &&
      _amountResources[static_cast<std::size_t>(_indexResource)] > static_cast<float>(amount)) {
    ShowPiece(static_cast<std::size_t>(_indexResource), false);
    if (_indexResource > 0) --_indexResource;
  }
  if (!_resourceAccumulateShopComponent) return;
  ResourceAccumulateShopMain& main = *_resourceAccumulateShopComponent;
  // A piece taken after the tutorial stores the kind's flag in this shop's record.
  if (main.TutorialDone()) {
    // Undoes the stop that ImproveBuild put on the animator before the tutorial.
    ActiveAnimator(true);
    if (main.typeShop() == TypeShop::accumulateTree) main.data().isTutorTree = true;
    if (main.typeShop() == TypeShop::accumulateCrystal) main.data().isTutorCrystal = true;
  }
  main.SaveData();
}

void ResourceAccumulateShopVisual::fixedUpdate() {
  _countTime += time().fixedDeltaTime();
  if (_countTime < _interavl) return;
  if (!_mainCameraT) {
    if (engine::Camera* camera = engine::Camera::main(world())) _mainCameraT = &camera->transform();
  }
  if (_mainCameraT) {
    const float away = glm::distance(transform().position(), _mainCameraT->position());
    // Raised at every check, not just on a change, so listeners must accept repeats.
    onActiveVisible.raise(away <= _distance);
  }
  _countTime = 0.0f;
}
