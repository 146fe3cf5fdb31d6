#pragma once
// The chest's trigger volume and lid. It lets the hero open the chest only while nobody guards it
// or its guard is dead; the lid flips open and OnChest goes out once. When the guard comes back
// to life the lid closes and the chest can be opened again.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/units/detection.hpp"

class ChestMain;
class PoolManager;

class ChestDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;
  // True when the chest has no guard or its guard is dead; a contact keeps the answer in the flag.
  bool isDetect() const override;
  bool isCollision() const { return _isCollision; }
  // Handler of the guard's `onState`.
  void EnemyOnstate(TypeState typeState);

  static constexpr auto fields() {
    using C = ChestDetect;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::field("_chestComponent", &C::_chestComponent),
                      engine::field("_cap", &C::_cap)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;

  PoolManager* _poolManager = nullptr;  // lives as long as the world
  engine::Ref<ChestMain> _chestComponent;
  engine::Ref<engine::Transform> _cap;  // the lid
  bool _isCollision = false;            // the chest is open

 private:
  void OnClosed();
  // The guard this detector listens to, kept so it unsubscribes from the same one.
  engine::Ref<BaseUnitComponent::Main> listenedGuard_;
  engine::TweenHandle closing_;
};
