/*
 * Searches a sphere around the hero each frame, keeps the units inside a cone ahead and raises
 * them as one list: living enemies if there are any, otherwise what remains. PlayerAttack and
 * PlayerControl act on that list. Separately, entering and leaving a healing camp's trigger is
 * turned into a plus and a minus amount.
 */
#include "game/player/player_detect.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/layers.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/player/healing_camp_detect.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_main.hpp"

namespace {

glm::vec3 normalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// A zero vector counts as angle 0, so a unit standing on the model's origin passes as straight
// ahead. The clamp is needed because rounding can push the cosine just past 1, where acos gives
// NaN.
float angleDegrees(const glm::vec3& from, const glm::vec3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = glm::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

BaseUnitComponent::Main* PlayerDetect::baseUnitComponent() const {
  return _playerComponent.get();
}

// Unlike PlayerAttack::isAttack(), this stays true in the disable state.
bool PlayerDetect::isDetect() const {
  return enabled() && _playerComponent && _playerComponent->typeState() != TypeState::die;
}

void PlayerDetect::onCreate() {
  if (!_playerComponent) return;
  if (auto* relay = _playerComponent->GetComponentFromItem<PlayerAnimationEvent>()) {
    _model = &relay->transform();
  }
}

void PlayerDetect::update() {
  if (isDetect()) CheckForwardTarget();
}

void PlayerDetect::CheckForwardTarget() {
  world().system<engine::PhysicsWorld>().overlapSphere(
      transform().position(), _radiusCheckTarget,
      static_cast<std::uint32_t>(Layers::Resource | Layers::Enemy), colliders_);
  const engine::Transform& model = _model != nullptr ? *_model : transform();
  const glm::vec3 origin = model.position();
  const glm::vec3 forward = model.forward();
  enemies_.clear();
  resources_.clear();
  for (engine::Collider* collider : colliders_) {
    auto* detection = collider->entity().getComponent<GameResourceComponent::Detection>();
    GameResourceComponent::Main* unit =
        detection != nullptr ? detection->resourceComponent() : nullptr;
    if (unit == nullptr || unit->mainTransform() == nullptr) continue;
    const glm::vec3 direction = normalizedOrZero(unit->mainTransform()->position() - origin);
    // Measured to either side of forward, so a limit of 60 covers a cone 120 degrees wide.
    if (!(angleDegrees(direction, forward) < _angleCheckTarget)) continue;
    // A dead enemy falls in with the resources, so a listener that needs living units must test
    // for life, as PlayerAttack does.
    const bool livingEnemy = unit->gameResourceData().typeofObject == TypeObject::enemy &&
                             unit->typeState() != TypeState::die;
    (livingEnemy ? enemies_ : resources_).push_back(unit);
  }
  // Raised even when empty: that is how listeners learn to drop their targets.
  onDetectResource.raise(enemies_.empty() ? resources_ : enemies_);
}

void PlayerDetect::onTriggerEnter(engine::Collider& other) {
  if (const std::optional<float> healing = HealingCampIncrease(other)) {
    onHealingCamp.raise(*healing);
  }
}

void PlayerDetect::onTriggerExit(engine::Collider& other) {
  if (const std::optional<float> healing = HealingCampIncrease(other)) {
    // Takes back what entering gave: a camp of 5 raises 5, then -5.
    onHealingCamp.raise(-*healing);
  }
}

std::optional<float> PlayerDetect::HealingCampIncrease(const engine::Collider& other) {
  const auto* camp = other.entity().getComponent<HealingCampDetect>();
  if (camp == nullptr) return std::nullopt;
  return camp->increaseHealing();
}
