#pragma once
// The family of short-lived pooled pieces (debris, flying icons, floating texts): a unit whose
// main knows the pools it goes back to.
#include <tuple>

#include "engine/core/ref.hpp"
#include "game/units/animation_event.hpp"
#include "game/units/main.hpp"
#include "game/units/move.hpp"
#include "game/units/object_gui.hpp"

class PoolManager;

namespace DynamicGUIComponent {

class Main : public BaseUnitComponent::Main {
 public:
  PoolManager* poolManager() const { return _poolManager; }

  static constexpr auto fields() {
    return std::tuple_cat(BaseUnitComponent::Main::fields(),
                          std::tuple{engine::injected("_poolManager", &Main::_poolManager)});
  }

 protected:
  PoolManager* _poolManager = nullptr;  // lives as long as the world
};

class Move : public BaseUnitComponent::Move {
 public:
  // Moving while enabled and not dead; the read also stores the value.
  bool isMoving() const override;

  static constexpr auto fields() {
    return std::tuple_cat(BaseUnitComponent::Move::fields(),
                          std::tuple{engine::field("_dynamicComponent", &Move::_dynamicComponent)});
  }

 protected:
  void onCreate() override { _baseUnitComponent = _dynamicComponent; }

  engine::Ref<Main> _dynamicComponent;
};

class ObjectGUI : public BaseUnitComponent::ObjectGUI {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::ObjectGUI::fields(),
        std::tuple{engine::field("_dynamicComponent", &ObjectGUI::_dynamicComponent)});
  }

 protected:
  engine::Ref<Main> _dynamicComponent;
};

class AnimationEvent : public BaseUnitComponent::AnimationEvent {};

}  // namespace DynamicGUIComponent
