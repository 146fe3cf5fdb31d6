#pragma once
// The ray a camera sees through a point of the screen it draws on.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

struct ScreenRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// `point` in pixels of a `screen` the camera fills, origin at the bottom-left, y up.
ScreenRay screenPointToRay(const Camera& camera, glm::vec2 point, glm::vec2 screen);

}  // namespace engine
