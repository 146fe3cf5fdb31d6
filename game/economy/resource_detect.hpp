#pragma once
// The trigger volume by which the hero finds a tree or rock: on exactly while this is enabled.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/physics/collider.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/economy/resource_main.hpp"

class ResourceDetect : public GameResourceComponent::Detection {
 public:
  static constexpr auto fields() {
    return std::tuple{engine::field("_treeComponent", &ResourceDetect::_treeComponent)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  engine::Ref<ResourceMain> _treeComponent;

 private:
  engine::Collider* _collider = nullptr;
};
