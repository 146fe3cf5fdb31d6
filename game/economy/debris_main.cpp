/*
 * Gives a pooled piece its config and model, hands its targets to DebrisMove, and returns it to
 * the pool in Die.
 */
#include "game/economy/debris_main.hpp"

#include "engine/core/world.hpp"
#include "game/economy/debris_move.hpp"
#include "game/pools/pool_manager.hpp"

void DebrisMain::onCreate() {
  DynamicGUIComponent::Main::onCreate();
  setBaseUnitConfigSO(debrisConfigSO_);
}

// A pooled piece keeps its model, so it is made once, on the piece's first frame.
void DebrisMain::onStart() {
  if (debrisConfigSO_ == nullptr || !debrisConfigSO_->debrisTemplate) return;
  // Without a spawn parent the model hangs under the piece itself.
  engine::Entity* parent = _spawnParent ? &_spawnParent->entity() : &entity();
  engine::Entity& model = world().instantiate(*debrisConfigSO_->debrisTemplate, parent, true);
  model.transform().setLocalPosition(glm::vec3(0.0f));
}

// Call it before the flight's opening 0.1 second wait is over, since the targets are read then. A
// piece without a DebrisMove drops them.
void DebrisMain::UpdateInfo(const glm::vec3& jumpToTarget, const glm::vec3& endPoint,
                            bool isBezier) {
  if (auto* move = GetComponentFromItem<DebrisMove>()) {
    move->UpdateTarget(jumpToTarget, endPoint, isBezier);
  }
}

void DebrisMain::Die() {
  if (PoolManager* pools = poolManager(); pools != nullptr && pools->poolDynamicGUI()) {
    pools->poolDynamicGUI()->PutDebris(this);
  }
}
