#pragma once
// The pool of rare crystals and of resource objects (trees and rocks stand in the scene; the
// pool serves those a scene would spawn).
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"
#include "game/pools/parked_queue.hpp"

// The pieces are declared only: the pool's source file knows them.
namespace GameResourceComponent {
class Main;
}
class RareCrystalMain;

class PoolGameResource : public engine::Component {
 public:
  // Null when no template has that colour.
  RareCrystalMain* GetRareCrystal(TypeRareCrystal typeofRareCrystal,
                                  const glm::vec3& jumpPointTarget);
  void PutRareCrystal(RareCrystalMain* component);
  // Null when no template yields that resource.
  GameResourceComponent::Main* GetGamerResource(const std::string& resourceName);
  void PutGameResource(GameResourceComponent::Main* component);

  static constexpr auto fields() {
    using C = PoolGameResource;
    return std::tuple{engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_gameResourceComponents", &C::_gameResourceComponents),
                      engine::field("_rareCrystalComponents", &C::_rareCrystalComponents)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void Clear();

  engine::Container* _diContainer = nullptr;
  std::vector<engine::Ref<GameResourceComponent::Main>> _gameResourceComponents;
  std::vector<engine::Ref<RareCrystalMain>> _rareCrystalComponents;
  pool_steps::ParkingEntity _gameResoucreParent{"MainParent"};
  pool_steps::ParkingEntity _rareCrystalParent{"RareCrystalMainParent"};
  pool_steps::KeyedQueues<std::string, GameResourceComponent::Main> _keyGameResources;
  pool_steps::KeyedQueues<TypeRareCrystal, RareCrystalMain> _keyRareCrystals;
};
