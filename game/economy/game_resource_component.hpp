#pragma once
// The bases of every unit that yields resources when hit or killed: trees and rocks, enemies and
// rare crystals derive their main and role components from these. The health base is in
// game_resource_health.hpp.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/routine.hpp"
#include "game/economy/game_resource.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/units/animation_event.hpp"
#include "game/units/detection.hpp"
#include "game/units/main.hpp"
#include "game/units/move.hpp"
#include "game/units/visual.hpp"

namespace GameResourceComponent {

class Main : public BaseUnitComponent::Main {
 public:
  // Kinds with their own typed record answer from it, also before their creation step (pool
  // templates are never created).
  virtual const GameResourceConfigSO* gameResourceConfigSO() const { return gameResourceConfigSO_; }
  void setGameResourceConfigSO(const GameResourceConfigSO* config) {
    gameResourceConfigSO_ = config;
  }
  GameResource::Data& gameResourceData() { return *gameResourceData_; }
  const GameResource::Data& gameResourceData() const { return *gameResourceData_; }
  // Kinds keep their own derived record and point the base at it.
  void setGameResourceData(GameResource::Data& data) { gameResourceData_ = &data; }
  float cooldownAppearance() const { return _cooldownAppearance; }

  void ActiveDetectIcon(bool isActive);
  void Die() override;

  static constexpr auto fields() {
    return std::tuple_cat(BaseUnitComponent::Main::fields(),
                          std::tuple{engine::field("_detectIcon", &Main::_detectIcon)});
  }

 protected:
  void onCreate() override;
  void onStart() override { StartInit(); }
  // The first-frame copy of the configuration into the unit's own description.
  virtual void StartInit();
  virtual engine::Routine CooldownAppearance();

  engine::Ref<engine::Entity> _detectIcon;
  float _cooldownAppearance = 0.0f;

 private:
  const GameResourceConfigSO* gameResourceConfigSO_ = nullptr;
  GameResource::Data ownData_;
  GameResource::Data* gameResourceData_ = &ownData_;
};

class Detection : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override { return _resourceComponent; }
  Main* resourceComponent() const { return _resourceComponent; }

 protected:
  Main* _resourceComponent = nullptr;
};

class Move : public BaseUnitComponent::Move {
 protected:
  void onCreate() override { _baseUnitComponent = _resourceComponent; }

  Main* _resourceComponent = nullptr;
};

class Visual : public BaseUnitComponent::Visual {};

class AnimationEvent : public BaseUnitComponent::AnimationEvent {};

}  // namespace GameResourceComponent
