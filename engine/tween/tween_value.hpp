#pragma once
// The kinds of value a tween animates. Each is packed into a vec4 so that tweens of every kind
// live in one pool: a number in x, a vector in xyz, a colour in xyzw, a rotation as its quaternion
// (x, y, z, w).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class TweenValueType : std::uint8_t { scalar, vector3, vector4, rotation };

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
  static constexpr TweenValueType type = TweenValueType::scalar;
  static glm::vec4 pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static float unpack(glm::vec4 p) { return p.x; }
};

template <>
struct TweenValueTraits<glm::vec3> {
  static constexpr TweenValueType type = TweenValueType::vector3;
  static glm::vec4 pack(glm::vec3 v) { return {v, 0.0f}; }
  static glm::vec3 unpack(glm::vec4 p) { return {p.x, p.y, p.z}; }
};

template <>
struct TweenValueTraits<glm::vec4> {
  static constexpr TweenValueType type = TweenValueType::vector4;
  static glm::vec4 pack(glm::vec4 v) { return v; }
  static glm::vec4 unpack(glm::vec4 p) { return p; }
};

template <>
struct TweenValueTraits<glm::quat> {
  static constexpr TweenValueType type = TweenValueType::rotation;
  static glm::vec4 pack(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
  static glm::quat unpack(glm::vec4 p) { return {p.w, p.x, p.y, p.z}; }
};

template <class T>
concept TweenValue = requires {
  TweenValueTraits<T>::type;
};

// From a to b at the eased fraction t: a straight line for numbers, vectors and colours, the
// shorter arc for rotations. Exactly a at 0 and exactly b at 1; t may overshoot either end.
glm::vec4 interpolate(TweenValueType type, glm::vec4 a, glm::vec4 b, float t);

// A punch or shake offset applied to a start value: added to vectors, turned in local space
// (Euler degrees) after rotations. A zero offset gives the start value bit for bit.
glm::vec4 applyOffset(TweenValueType type, glm::vec4 start, glm::vec3 offset);

}  // namespace engine
