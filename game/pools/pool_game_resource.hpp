#pragma once
// The pool of rare crystals.
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "game/core/enums.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/pools/parked_queue.hpp"

class PoolGameResource : public engine::Component {
 public:
  // Null when no template has that colour.
  RareCrystalMain* GetRareCrystal(TypeRareCrystal typeofRareCrystal,
                                  const glm::vec3& jumpPointTarget);
  void PutRareCrystal(RareCrystalMain* component);

  static constexpr auto fields() {
    using C = PoolGameResource;
    return std::tuple{engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_rareCrystalComponents", &C::_rareCrystalComponents)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void Clear();

  engine::Container* _diContainer = nullptr;
  std::vector<engine::Ref<RareCrystalMain>> _rareCrystalComponents;
  pool_steps::KeyedQueues<TypeRareCrystal, RareCrystalMain> _keyRareCrystals{
      "RareCrystalMainParent"};
};
