#pragma once
// What the robber's legs and blows share about the tutorial princess: she is his prey only until
// the tutorial is finished.
#include <glm/geometric.hpp>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/level/level_manager.hpp"
#include "game/world/princess_main_t.hpp"

namespace robber_princess {

// The enabled tutorial princess of the world, the last one when there are several.
inline PrincessMainT* Find(const engine::World& world) {
  return world.findLast<PrincessMainT>();
}

// The record's flag is true once the tutorial is done.
inline bool IsHunted(const LevelManager* levelManager, const PrincessMainT* princess) {
  return princess != nullptr && levelManager != nullptr && !levelManager->data().isTutorial;
}

// The robber standing at `robber` is within `reach` of her.
inline bool IsWithin(const engine::Transform& robber, const PrincessMainT& princess, float reach) {
  return glm::distance(robber.position(), princess.entity().transform().position()) <= reach;
}

}  // namespace robber_princess
