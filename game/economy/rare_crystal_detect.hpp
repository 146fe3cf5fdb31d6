#pragma once
// The pickup volume of a rare crystal: the hero walking into it takes the crystal.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/economy/game_resource_component.hpp"

class RareCrystalMain;

class RareCrystalDetect : public GameResourceComponent::Detection {
 public:
  static constexpr auto fields() {
    return std::tuple{
        engine::field("_rareCrystalComponent", &RareCrystalDetect::_rareCrystalComponent)};
  }

 protected:
  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

  engine::Ref<RareCrystalMain> _rareCrystalComponent;
};
