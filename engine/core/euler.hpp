#pragma once
// Euler angles in degrees as authored: roll about z is applied first, then pitch about x, then yaw
// about y (q = yaw * pitch * roll). Positive yaw turns +z toward +x; positive pitch tips +z down.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

glm::quat fromEuler(glm::vec3 degrees);

// Each component in [0, 360). At pitch ±90 the roll is folded into the yaw and reads as 0.
glm::vec3 toEuler(glm::quat rotation);

}  // namespace engine::math
