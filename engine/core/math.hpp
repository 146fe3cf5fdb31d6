#pragma once
// Vector, quaternion and scalar helpers on top of GLM, with the exact thresholds gameplay code
// relies on. Axes: y up, +z forward, +x right; all float32.
//
// Quaternions are glm::quat, whose constructor takes (w, x, y, z). Rotating a vector is glm's
// q * v; it assumes a unit q.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::math {

inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// --- scalars ---------------------------------------------------------------------------------

inline float clamp01(float t) {
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
inline float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}

// moveTowards (all overloads): steps current toward target by maxDelta and returns target itself,
// bit for bit, once it is within reach, so arrival loops terminate. A negative maxDelta moves away.
float moveTowards(float current, float target, float maxDelta);

// --- vectors ---------------------------------------------------------------------------------

inline float sqrMagnitude(glm::vec3 v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}
float magnitude(glm::vec3 v);
inline float sqrDistance(glm::vec3 a, glm::vec3 b) {
  return sqrMagnitude(a - b);
}
float distance(glm::vec3 a, glm::vec3 b);

// True when the squared distance is below 9.9999994e-11.
bool approxEqual(glm::vec3 a, glm::vec3 b);

// Zero vector when the length is 1e-5 or less.
glm::vec3 normalize(glm::vec3 v);

inline glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * t;
}
inline glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
glm::vec4 moveTowards(glm::vec4 current, glm::vec4 target, float maxDelta);

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float angle(glm::vec3 from, glm::vec3 to);

// Turns current's direction toward target's by at most maxRadiansDelta and moves its length by at
// most maxMagnitudeDelta. The vector swings round rather than shrinking through zero; opposite
// vectors turn about world up (about world right when they lie along up). When either vector is
// zero it moves straight, as moveTowards. Negative deltas turn or grow away; the length never goes
// negative. On arrival the result is exactly target.
glm::vec3 rotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                        float maxMagnitudeDelta);

// Points on Bezier curves; t is not clamped.
glm::vec3 bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
glm::vec3 bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);

// --- quaternions -----------------------------------------------------------------------------

// Rotation whose +z is forward and whose +y is as close to up as possible. A (nearly) zero
// forward gives identity; a forward along up gives the shortest turn from +z to forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = kWorldUp);

inline float quatDot(glm::quat a, glm::quat b) {
  return glm::dot(a, b);
}

// quatAngle and rotateTowards normalise their inputs first: gameplay builds yaw-only rotations by
// zeroing x and z of a unit quaternion and does not renormalise. A zero quaternion reads as
// identity.
//
// Angle in degrees between two rotations; 0 when they are within about 0.16 degrees.
float quatAngle(glm::quat a, glm::quat b);

// Turns from toward to by at most maxDegrees along the shorter arc; returns the (normalised) to
// once within reach.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);

inline glm::vec3 forward(glm::quat q) {
  return q * kWorldForward;
}
inline glm::vec3 right(glm::quat q) {
  return q * kWorldRight;
}
inline glm::vec3 up(glm::quat q) {
  return q * kWorldUp;
}

}  // namespace engine::math
