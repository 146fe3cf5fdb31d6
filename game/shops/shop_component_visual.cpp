/*
 * Swaps the site model for the building and marks the shop as working. ImproveBuild is reached
 * from the state broadcast, for a shop already staffed and active, or from OnActiveSelfShopUI.
 * _indexBuild follows the model shown.
 */
#include "game/shops/shop_component_visual.hpp"

#include <glm/vec3.hpp>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/shops/shop_component_main.hpp"

namespace ShopComponent {

namespace {

constexpr float kPunchDuration = 0.4f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr float kParticleHeight = 1.0f;

}  // namespace

void Visual::onEnable() {
  BuildComponent::Visual::onEnable();
  EventManager::OnActiveSelfShopUI.subscribe(this, &Visual::OnActiveSelfShopUI);
  if (_shopComponent) _shopComponent->onState.subscribe(this, &Visual::OnState);
}

void Visual::onDisable() {
  BuildComponent::Visual::onDisable();
  EventManager::OnActiveSelfShopUI.unsubscribe(this, &Visual::OnActiveSelfShopUI);
  if (_shopComponent) _shopComponent->onState.unsubscribe(this, &Visual::OnState);
}

void Visual::onStart() {
  if (_builds.size() < 2 || !_builds[0] || !_builds[1]) return;
  // The building may have been put in place before this runs; it must not be swapped back for the
  // site.
  if (_builds[1]->activeSelf()) return;
  _builds[0]->setActive(true);
  _builds[1]->setActive(false);
}

void Visual::OnState(TypeState typeofState) {
  if (typeofState != TypeState::idle || _shopComponent == nullptr) return;
  // A newly paid shop is not active yet, so it waits here for OnActiveSelfShopUI.
  if (_shopComponent->isTradesman() && _shopComponent->isActive()) ImproveBuild();
}

void Visual::OnActiveSelfShopUI(TypeShop typeShop, bool) {
  if (_shopComponent && typeShop == _shopComponent->typeShop()) ImproveBuild();
}

void Visual::ImproveBuild() {
  if (_builds.size() < 2 || !_builds[0] || !_builds[1]) return;
  const std::uint32_t last = static_cast<std::uint32_t>(_builds.size() - 1);
  // With two models, the first call moves the index from 0 to 1 and shows the building; a later
  // call finds 1 >= 1 with the building active and returns, so the punch and the effect do not
  // repeat.
  if (_indexBuild >= last && _builds[1]->activeSelf()) return;
  if (_indexBuild < last) {
    if (_builds[_indexBuild]) _builds[_indexBuild]->setActive(false);
    ++_indexBuild;
  }
  engine::Entity* model = _builds[_indexBuild].get();
  if (model != nullptr) {
    model->setActive(true);
    engine::Transform& shown = model->transform();
    world()
        .system<engine::TweenManager>()
        .punchScale(shown, shown.localScale() * 0.25f, kPunchDuration, kPunchVibrato,
                    kPunchElasticity)
        .unscaled();
  }
  if (PoolParticle* pool = _poolManager != nullptr ? _poolManager->poolParticle() : nullptr) {
    if (Particle* effect = pool->GetParticle(TypeParticle::revivel)) {
      effect->transform().setPosition(transform().position() +
                                      glm::vec3(0.0f, kParticleHeight, 0.0f));
    }
  }
  // The flag comes before the event and the save, so listeners find a working shop and the record
  // can store it.
  if (_shopComponent) _shopComponent->setIsActive(true);
  onActiveBuild.raise();
  if (_shopComponent) _shopComponent->SaveData();
}

}  // namespace ShopComponent
