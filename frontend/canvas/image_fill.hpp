#pragma once
// The part of an element's rectangle a filled image covers, as triangles with texture
// coordinates: horizontal fills grow from the left, vertical ones from the bottom, radial ones
// clockwise from twelve o'clock around the centre.
#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"

namespace frontend {

struct FillVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};  // (0, 0) at the rectangle's top-left, as pictures are stored
};

// At most a fan of the centre, a start, four corners and an end.
struct FillShape {
  static constexpr std::size_t kMaxTriangles = 6;
  std::array<FillVertex, kMaxTriangles * 3> vertices{};
  std::size_t triangleCount = 0;
};

FillShape fillShape(const engine::Rect& rect, engine::FillMethod method, float amount);

// The area the shape covers, for checks.
float fillArea(const FillShape& shape);

}  // namespace frontend
