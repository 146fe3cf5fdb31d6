#pragma once
// One box of a build site: it takes one kind of resource, shows the icon and the count still
// missing, fills with stacks as pieces land, and bobs up and sinks out of sight when its resource
// is paid in full.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource.hpp"
#include "game/units/main.hpp"

class GameResourceManager;
class PoolManager;
namespace NeedResourceComponent {
class NeedResource;
}

class BoxMain : public BaseUnitComponent::Main {
 public:
  TypeDebris typeDebris() const { return _typeDebris; }
  NeedResourceComponent::NeedResource* needResourceComponent() const;
  const GameResource::Data& resourceData() const { return _resourceData; }
  float amountResource() const { return _amountResource; }
  float maxAmountResource() const { return _maxAmountResource; }
  const std::vector<float>& amountResourceParts() const { return _amountResourceParts; }
  int indexResource() const { return _indexResource; }

  virtual void Init(NeedResourceComponent::NeedResource* needResourceComponent,
                    const GameResource::Data& resourceData, int amountResource);
  // One payment step: throws one unit from the inventory at the box, or finishes the box when
  // everything has been sent.
  virtual void RemoveResource();
  // A piece of its kind landed.
  virtual void TakeResource();
  // The wobble shown at a site that does not take payment; it replaces the bounce.
  virtual void Close();
  void Die() override;

  // What is still missing, for the box's display.
  engine::Event<const engine::Sprite*, float> onUpdateResource;

  static constexpr auto fields() {
    using C = BoxMain;
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::injected("_poolManager", &C::_poolManager),
                   engine::injected("_gameResourceManager", &C::_gameResourceManager),
                   engine::field("typeDebris", &C::_typeDebris),
                   engine::field("_model", &C::_model),
                   engine::field("_isLocationBox", &C::_isLocationBox)});
  }

 protected:
  void onStart() override;
  void onDestroy() override;

  PoolManager* _poolManager = nullptr;
  GameResourceManager* _gameResourceManager = nullptr;
  TypeDebris _typeDebris = TypeDebris::Nothing;
  engine::Ref<NeedResourceComponent::NeedResource> _needResourceComponent;
  engine::Ref<engine::Transform> _model;
  bool _isLocationBox = true;  // rises out of the ground on its first frame
  std::vector<engine::Ref<engine::Entity>> _resourceModels;  // the fill stacks
  GameResource::Data _resourceData;
  float _amountResource = 0.0f;             // units still to land
  float _maxAmountResource = 0.0f;          // units still to be sent from the inventory
  std::vector<float> _amountResourceParts;  // fill thresholds, one per stack
  int _indexResource = 0;                   // the next stack to show
  engine::TweenHandle _tween;               // the bounce, reused; the wobble once closed

 private:
  engine::Routine Appearance();
  engine::Routine Sinking();
  void MakeBounce();
  void Vibrate(int milliseconds);
  void UpdateResource(float amount);
};
