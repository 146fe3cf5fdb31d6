#pragma once
// A tree or rock: dies when its last stage is reached, announces it, and grows back after its
// cool-down. It can be targeted again only once its emerging animation has ended.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/render/particle_system.hpp"
#include "game/economy/game_resource.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/economy/resource_config_so.hpp"

class ResourceAnimationEvent;
class ResourceDetect;
class ResourceVisual;

class ResourceMain : public GameResourceComponent::Main {
 public:
  const ResourceConfigSO* resourceConfigSO() const { return _resourceConfigSO; }
  const GameResourceConfigSO* gameResourceConfigSO() const override { return _resourceConfigSO; }
  GameResource::Resource::Data data;

  void Die() override;
  void OnState(TypeState typeState);
  void OnEndRevive();

  static constexpr auto fields() {
    using C = ResourceMain;
    return std::tuple_cat(GameResourceComponent::Main::fields(),
                          std::tuple{engine::field("resourceConfigSO", &C::_resourceConfigSO),
                                     engine::field("_revivelEffect", &C::_revivelEffect)});
  }

 protected:
  void onCreate() override;
  // Unlike other units, activation leaves the state as it is.
  void onEnable() override;
  void onDisable() override;

  const ResourceConfigSO* _resourceConfigSO = nullptr;
  engine::Ref<engine::ParticleSystem> _revivelEffect;

 private:
  ResourceAnimationEvent* animationEvent_ = nullptr;
  ResourceDetect* detect_ = nullptr;
  ResourceVisual* visual_ = nullptr;
};
