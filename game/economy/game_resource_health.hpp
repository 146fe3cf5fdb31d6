#pragma once
// The health base of the units that yield resources: alive in every state but die, and refilled
// from the configuration when the unit is revived.
#include <optional>
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/calculate.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/units/health.hpp"

class GameResourceManager;
class PoolManager;

namespace GameResourceComponent {

class Health : public BaseUnitComponent::Health {
 public:
  Main* gameResourceComponent() const { return gameResourceComponent_; }
  void setGameResourceComponent(Main* main) { gameResourceComponent_ = main; }

  // Alive in every state but die.
  bool isLifing() const override;
  // Ignored while disabled; at 0 or below the unit dies. Listeners get whole numbers.
  void setHealth(float value) override;

  virtual void OnState(TypeState typeState);

  static constexpr auto fields() {
    using C = Health;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::injected("_gameResourceManager", &C::_gameResourceManager)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  PoolManager* _poolManager = nullptr;
  GameResourceManager* _gameResourceManager = nullptr;
  std::optional<Calculate::RandomVector> _randomVector;

 private:
  Main* gameResourceComponent_ = nullptr;
  Main* subscribedMain_ = nullptr;
};

}  // namespace GameResourceComponent
