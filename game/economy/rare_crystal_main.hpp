#pragma once
// A rare crystal in the world: dropped by an enemy (handed out by the pool) or placed in a
// location. It jumps to where it was aimed, floats and spins there, and is picked up by the hero:
// one crystal of its colour for the purse, and back to the pool. It never grows back.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/economy/rare_crystal_config_so.hpp"

class GameResourceManager;
class LocationMain;
class PoolManager;

class RareCrystalMain : public GameResourceComponent::Main {
 public:
  const RareCrystalConfigSO* rareCrystalConfigSO() const { return rareCrystalConfigSO_; }
  GameResource::RareCristal::Data data;

  // Called by the pool when it hands the crystal out; the jump itself is the move's.
  virtual void UpdateJumpToTarget(const glm::vec3& jumpPointTarget);
  // Where the last jump was aimed.
  const glm::vec3& jumpPointTarget() const { return jumpPointTarget_; }

  // The pickup: an effect where it stood, the location's record, the purse, the pool.
  void Die() override;

  static constexpr auto fields() {
    using C = RareCrystalMain;
    return std::tuple_cat(
        GameResourceComponent::Main::fields(),
        std::tuple{engine::injected("_poolManager", &C::_poolManager),
                   engine::injected("_gameResourceManager", &C::_gameResourceManager),
                   engine::field("rareCrystalConfigSO", &C::rareCrystalConfigSO_),
                   engine::field("_locationComponent", &C::_locationComponent)});
  }

 protected:
  void onCreate() override;
  void StartInit() override;

  PoolManager* _poolManager = nullptr;                  // lives as long as the world
  GameResourceManager* _gameResourceManager = nullptr;  // lives as long as the world
  engine::Ref<LocationMain> _locationComponent;         // placed crystals only

 private:
  const RareCrystalConfigSO* rareCrystalConfigSO_ = nullptr;
  glm::vec3 jumpPointTarget_{0.0f};
};
