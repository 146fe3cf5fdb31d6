#pragma once
// A debris piece: pure show of resources that already changed hands; it flies to its end point
// and goes back to its pool.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/economy/debris_config_so.hpp"
#include "game/pools/dynamic_gui_component.hpp"

class DebrisMain : public DynamicGUIComponent::Main {
 public:
  const DebrisConfigSO* debrisConfigSO() const { return debrisConfigSO_; }
  TypeDebris typeDebris() const {
    return debrisConfigSO_ != nullptr ? debrisConfigSO_->typeDebris : TypeDebris::Nothing;
  }
  // Called by the pool before the piece is shown; the values go to the move component.
  virtual void UpdateInfo(const glm::vec3& jumpToTarget, const glm::vec3& endPoint, bool isBezier);
  void Die() override;

  static constexpr auto fields() {
    using C = DebrisMain;
    return std::tuple_cat(DynamicGUIComponent::Main::fields(),
                          std::tuple{engine::field("debrisConfigSO", &C::debrisConfigSO_),
                                     engine::field("_spawnParent", &C::_spawnParent)});
  }

 protected:
  void onCreate() override;
  void onStart() override;

  engine::Ref<engine::Transform> _spawnParent;

 private:
  const DebrisConfigSO* debrisConfigSO_ = nullptr;
};
