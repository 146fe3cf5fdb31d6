#pragma once
// Sends reward icons from the quest card to the counter of the resource paid, and plays the
// confetti at victory.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/render/particle_system.hpp"
#include "game/economy/game_resource_config_so.hpp"

class PoolManager;

class UIResourcePosition : public engine::Component {
 public:
  struct Resource {
    const GameResourceConfigSO* config = nullptr;  // which resource
    engine::Ref<engine::Transform> position;       // where its icon lands, at its counter

    static constexpr auto fields() {
      return std::tuple{engine::field("config", &Resource::config),
                        engine::field("position", &Resource::position)};
    }
  };

  void OnTakeReward(const std::string& name);
  void OnVictory();

  static constexpr auto fields() {
    using C = UIResourcePosition;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::field("_resources", &C::_resources),
                      engine::field("_rewardPos", &C::_rewardPos),
                      engine::field("_conffetyEffect", &C::_conffetyEffect)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

  PoolManager* _poolManager = nullptr;
  std::vector<Resource> _resources;
  engine::Ref<engine::Transform> _rewardPos;
  std::vector<engine::Ref<engine::ParticleSystem>> _conffetyEffect;
};
