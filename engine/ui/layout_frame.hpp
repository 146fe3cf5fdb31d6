#pragma once
// A laid-out element as its children need it. Each element keeps the one it hands down, so a
// later pass can place a changed child again without walking down from the canvas.
#include <glm/vec2.hpp>

#include "engine/ui/canvas_group.hpp"

namespace engine {

struct LayoutFrame {
  glm::vec2 size{0.0f};  // canvas units
  glm::vec2 pivot{0.5f};
  glm::vec2 origin{0.0f};  // the element's pivot, in screen pixels (or the canvas plane)
  glm::vec2 scale{1.0f};   // screen pixels per element-local unit, per axis
  float canvasScale = 1.0f;
  GroupState group;
};

}  // namespace engine
