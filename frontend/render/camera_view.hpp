#pragma once
// What one camera sees this frame. The world is left-handed (+z forward, +x right, y up), so the
// matrices are the left-handed ones; depth runs -1 to 1 as GL expects.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
}

namespace frontend {

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
};

CameraView viewOf(const engine::Camera& camera, glm::ivec2 viewport);
// For worlds without a camera: the origin seen from behind and above, so something shows.
CameraView fallbackView(glm::ivec2 viewport);

}  // namespace frontend
