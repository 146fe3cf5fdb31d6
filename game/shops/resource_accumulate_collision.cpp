/*
 * Makes its collider a trigger at creation, then reports the hero's main on entry and null on
 * exit. Colliders whose entity has no PlayerDetect are ignored.
 */
#include "game/shops/resource_accumulate_collision.hpp"

#include "engine/core/entity.hpp"

// The pile gives to the hero's own detection volume.
#include "game/player/player_detect.hpp"

void ResourceAccumulateCollision::onCreate() {
  if (auto* collider = entity().getComponent<engine::Collider>()) collider->setTrigger(true);
}

void ResourceAccumulateCollision::onTriggerEnter(engine::Collider& other) {
  if (PlayerDetect* hero = other.entity().getComponent<PlayerDetect>()) {
    onCollisionUnit.raise(hero->baseUnitComponent());
  }
}

void ResourceAccumulateCollision::onTriggerExit(engine::Collider& other) {
  // The null makes the shop's GiveResource() stop handing out pieces.
  if (other.entity().getComponent<PlayerDetect>() != nullptr) onCollisionUnit.raise(nullptr);
}
