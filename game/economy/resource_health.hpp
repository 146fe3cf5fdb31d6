#pragma once
// A tree's or rock's health: every hit drops debris and icons, shakes the object and adds the
// whole damage to the inventory at once; as health falls past evenly spaced thresholds the
// visual stages go one by one, and the object dies when only the last one is left.
#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource_health.hpp"
#include "game/economy/resource_main.hpp"

class ResourceVisual;

class ResourceHealth : public GameResourceComponent::Health {
 public:
  void RemoveHealth(float amount) override;
  void OnState(TypeState typeState) override;
  // Shows the stages a grown object starts with.
  virtual void EnablePart();
  // Removes every stage whose threshold health has fallen below.
  virtual void DisablePart();

  int indexHealth() const { return _indexHealth; }
  const std::vector<float>& amountHealthParts() const { return _amountHealthParts; }

  static constexpr auto fields() {
    using C = ResourceHealth;
    return std::tuple_cat(GameResourceComponent::Health::fields(),
                          std::tuple{engine::field("_reourceComponent", &C::_reourceComponent),
                                     engine::field("_parts", &C::_parts),
                                     engine::field("_shakeEffect", &C::_shakeEffect),
                                     engine::field("_fellingEffect", &C::_fellingEffect),
                                     engine::field("_takDamageEffect", &C::_takDamageEffect)});
  }

 protected:
  void onCreate() override;
  void onStart() override;

  engine::Ref<ResourceMain> _reourceComponent;
  std::vector<engine::Ref<engine::Entity>> _parts;
  engine::Ref<engine::ParticleSystem> _shakeEffect;
  engine::Ref<engine::ParticleSystem> _fellingEffect;
  engine::Ref<engine::ParticleSystem> _takDamageEffect;

 private:
  bool isWood() const { return _typeDebris == TypeDebris::wood; }
  void SetPartActive(std::size_t index, bool isActive);
  void DropPieces(float amount);

  ResourceVisual* _resourceVisual = nullptr;
  TypeDebris _typeDebris = TypeDebris::Nothing;
  int _indexHealth = 0;
  std::vector<float> _amountHealthParts;
};
