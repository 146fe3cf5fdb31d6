#pragma once
// An axis-aligned rectangle: screen pixels for screen-space canvases (origin at the bottom-left,
// y up), canvas units in the plane of a world-space canvas.
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  // Half open, so two rects that share an edge never both take the same point.
  bool contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
