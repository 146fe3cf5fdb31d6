// The tween kinds that work on transforms.
#include "engine/core/euler.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {
namespace {

// Start and end are both in world space: the getter reads world position at first play, and each
// step goes back through setPosition rather than the local setter.
TweenChannel worldPosition() {
  return TweenChannel::bind<glm::vec3, Transform>(
      [](const Transform& t) { return t.position(); },
      [](Transform& t, glm::vec3 p) { t.setPosition(p); });
}

TweenChannel localPosition() {
  return TweenChannel::bind<glm::vec3, Transform>(&Transform::localPosition,
                                                  &Transform::setLocalPosition);
}

TweenChannel localRotation() {
  // Binding as glm::quat marks the channel as a rotation, so interpolation becomes a slerp and a
  // punch or shake offset is multiplied on as Euler degrees instead of added.
  return TweenChannel::bind<glm::quat, Transform>(&Transform::localRotation,
                                                  &Transform::setLocalRotation);
}

TweenChannel localScale() {
  return TweenChannel::bind<glm::vec3, Transform>(&Transform::localScale,
                                                  &Transform::setLocalScale);
}

// The shake fields stay at their defaults. Strength is in the units of the channel it is paired
// with: scale, distance or degrees.
Oscillation punch(glm::vec3 strength, int vibrato, float elasticity) {
  Oscillation shape;
  shape.kind = Oscillation::Kind::punch;
  shape.strength = strength;
  shape.vibrato = vibrato;
  shape.elasticity = elasticity;
  return shape;
}

}  // namespace

Tween TweenManager::moveTo(Transform& target, glm::vec3 position, float duration) {
  return add(target, worldPosition(), TweenValueTraits<glm::vec3>::pack(position), duration);
}

Tween TweenManager::moveLocalTo(Transform& target, glm::vec3 position, float duration) {
  return add(target, localPosition(), TweenValueTraits<glm::vec3>::pack(position), duration);
}

// The angles become a quaternion here, so whole turns are lost: from zero, 270 degrees about one
// axis is travelled as 90 the other way, and 360 shows no turn.
Tween TweenManager::rotateLocalTo(Transform& target, glm::vec3 eulerDegrees, float duration) {
  return add(target, localRotation(),
             TweenValueTraits<glm::quat>::pack(math::fromEuler(eulerDegrees)), duration);
}

Tween TweenManager::scaleTo(Transform& target, glm::vec3 scale, float duration) {
  return add(target, localScale(), TweenValueTraits<glm::vec3>::pack(scale), duration);
}

// Strength is added to the start scale, not multiplied: from scale 1, a strength of 0.2 swings
// between 0.8 and 1.2 at most.
Tween TweenManager::punchScale(Transform& target, glm::vec3 strength, float duration, int vibrato,
                               float elasticity) {
  return addOscillation(target, localScale(), punch(strength, vibrato, elasticity), duration);
}

Tween TweenManager::punchPosition(Transform& target, glm::vec3 strength, float duration,
                                  int vibrato, float elasticity) {
  return addOscillation(target, localPosition(), punch(strength, vibrato, elasticity), duration);
}

Tween TweenManager::punchRotation(Transform& target, glm::vec3 strengthDegrees, float duration,
                                  int vibrato, float elasticity) {
  return addOscillation(target, localRotation(), punch(strengthDegrees, vibrato, elasticity),
                        duration);
}

// The counter is raised before it is multiplied, so the first shake gets the base seed plus
// 0x9E3779B9 and the second, wrapping at 32 bits, plus 0x3C6EF372. The same setShakeSeed() value
// and order of calls therefore give the same seeds; a later Tween::seed() replaces this one but
// leaves the count advanced.
Tween TweenManager::shakeRotation(Transform& target, float duration, glm::vec3 strengthDegrees,
                                  int vibrato, float randomness, bool fadeOut) {
  Oscillation shape;
  shape.kind = Oscillation::Kind::shake;
  shape.strength = strengthDegrees;
  shape.vibrato = vibrato;
  shape.randomness = randomness;
  shape.fadeOut = fadeOut;
  // Golden-ratio steps spread consecutive seeds; the noise mixes them further.
  shape.seed = shakeSeed_ + 0x9E3779B9u * ++shakesMade_;
  return addOscillation(target, localRotation(), shape, duration);
}

}  // namespace engine
