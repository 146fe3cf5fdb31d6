#pragma once
// The hero's visible model: flashes towards the hit colour when the hero is hurt, and ties the
// hero's life to the model's visibility (shown: revival, hidden: disable). That is how the hero
// stays still and unhurt while he waits hidden for his spawn or his revival.
#include <cstdint>
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/material_instance.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/units/visual.hpp"

class PlayerMain;
class PoolManager;

class PlayerVisual : public BaseUnitComponent::Visual {
 public:
  bool isChangeColor() const { return _isChangeColor; }
  const glm::vec4& baseColor() const { return _baseColor; }

  // Starts a flash unless one is running.
  void OnTakeDamage();

  static constexpr auto fields() {
    using C = PlayerVisual;
    return std::tuple{engine::injected("_poolManager", &C::_poolManager),
                      engine::field("_playerMain", &C::_playerMain),
                      engine::field("_skinnedMeshRenderer", &C::_skinnedMeshRenderer)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  PoolManager* _poolManager = nullptr;
  engine::Ref<PlayerMain> _playerMain;
  engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;

 private:
  engine::Routine Flash();
  // One frame's step of the material's colour towards `goal`.
  void StepColor(glm::vec4& current, const glm::vec4& goal);

  // The world's copy of the mesh's material: every part drawn with it flashes together.
  engine::MaterialInstance* _material = nullptr;
  glm::vec4 _baseColor{1.0f};
  glm::vec4 _targetColor{1.0f, 0.0f, 0.0f, 1.0f};
  float _speedTakeDamageColor = 0.0f;  // colour units per second
  std::uint32_t _amountFlash = 0;
  bool _isChangeColor = false;
};
