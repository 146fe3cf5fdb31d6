/*
 * Answers two game events while enabled: a paid reward piece launches one pooled icon towards the
 * matching counter, and victory switches on the confetti entities.
 */
#include "game/ui/ui_resource_position.hpp"

#include "engine/core/entity.hpp"
#include "game/core/event_manager.hpp"
#include "game/pools/pool_manager.hpp"

void UIResourcePosition::onEnable() {
  EventManager::OnTakeReward.subscribe(this, &UIResourcePosition::OnTakeReward);
  EventManager::OnVictory.subscribe(this, &UIResourcePosition::OnVictory);
}

void UIResourcePosition::onDisable() {
  EventManager::OnTakeReward.unsubscribe(this, &UIResourcePosition::OnTakeReward);
  EventManager::OnVictory.unsubscribe(this, &UIResourcePosition::OnVictory);
}

void UIResourcePosition::OnTakeReward(const std::string& name) {
  for (const Resource& resource : _resources) {
    if (resource.config == nullptr || resource.config->data().resourceName != name) continue;
    // Without a pool no entry could launch an icon, so the search ends here.
    if (_poolManager == nullptr || _poolManager->poolDynamicGUI() == nullptr) return;
    // Icons start from this entity itself when no reward position is set.
    const glm::vec3 start = _rewardPos ? _rewardPos->position() : transform().position();
    _poolManager->poolDynamicGUI()->GetResourceMove(start, resource.position.get(),
                                                    resource.config->data().icon);
    // Stops at the first match, so a resource listed twice still sends one icon per piece.
    return;
  }
}

void UIResourcePosition::OnVictory() {
  for (const auto& effect : _conffetyEffect) {
    if (effect) effect->entity().setActive(true);
  }
}
