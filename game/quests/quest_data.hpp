#pragma once
// What the quest card shows of the active task, built each time the card is redrawn, and the
// card's done look.
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/render/sprite.hpp"
#include "game/economy/game_resource.hpp"

struct QuestData {
  // The done look, built once from the chain's authored sprites and colour; the card uses
  // progressBar.
  struct Completed {
    const engine::Sprite* taskBack = nullptr;
    glm::vec4 descriptionColor{1.0f};
    const engine::Sprite* progressBar = nullptr;
    const engine::Sprite* rewardIcon = nullptr;
  };

  // The entry's text, owned by the quest configuration, which outlives every card: redrawing the
  // card for each counted event copies no text.
  std::string_view description;
  float current = 0.0f;  // progress
  float target = 0.0f;   // the entry's amount
  int reward = 0;        // the entry's rewardAmount; the card's payment counts it down
  GameResource::Data resourceData;

  QuestData() = default;
  QuestData(std::string_view description, float current, float target, int reward,
            GameResource::Data resourceData)
      : description(description),
        current(current),
        target(target),
        reward(reward),
        resourceData(std::move(resourceData)) {}
};
