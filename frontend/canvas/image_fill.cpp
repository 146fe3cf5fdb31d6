#include "frontend/canvas/image_fill.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace frontend {

namespace {

// A point given in the unit square [-1, 1]^2 (y up), placed in the rectangle.
FillVertex place(const engine::Rect& rect, glm::vec2 unit) {
  const glm::vec2 t = (unit + 1.0f) * 0.5f;
  return {rect.min + t * rect.size(), {t.x, 1.0f - t.y}};
}

// Where a ray from the centre at `turn` (fraction of a full turn, clockwise from straight up)
// leaves the unit square.
glm::vec2 squareEdge(float turn) {
  const float angle = turn * glm::two_pi<float>();
  const glm::vec2 dir{std::sin(angle), std::cos(angle)};
  return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}

void addTriangle(FillShape& shape, FillVertex a, FillVertex b, FillVertex c) {
  auto* out = &shape.vertices[shape.triangleCount * 3];
  out[0] = a;
  out[1] = b;
  out[2] = c;
  ++shape.triangleCount;
}

void addRect(FillShape& shape, const engine::Rect& rect, glm::vec2 min, glm::vec2 max) {
  const FillVertex a = place(rect, min);
  const FillVertex b = place(rect, {max.x, min.y});
  const FillVertex c = place(rect, max);
  const FillVertex d = place(rect, {min.x, max.y});
  addTriangle(shape, a, b, c);
  addTriangle(shape, a, c, d);
}

}  // namespace

FillShape fillShape(const engine::Rect& rect, engine::FillMethod method, float amount) {
  FillShape shape;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return shape;
  switch (method) {
    case engine::FillMethod::horizontal:
      addRect(shape, rect, {-1.0f, -1.0f}, {-1.0f + 2.0f * amount, 1.0f});
      break;
    case engine::FillMethod::vertical:
      addRect(shape, rect, {-1.0f, -1.0f}, {1.0f, -1.0f + 2.0f * amount});
      break;
    case engine::FillMethod::radial: {
      const FillVertex centre = place(rect, {0.0f, 0.0f});
      // The corners sit at the eighths of a turn; the sector walks from corner to corner.
      float from = 0.0f;
      while (from < amount) {
        const float to = std::min(amount, (std::floor(from * 4.0f + 0.5f) + 0.5f) / 4.0f);
        addTriangle(shape, centre, place(rect, squareEdge(from)), place(rect, squareEdge(to)));
        from = to;
      }
      break;
    }
  }
  return shape;
}

float fillArea(const FillShape& shape) {
  float area = 0.0f;
  for (std::size_t t = 0; t < shape.triangleCount; ++t) {
    const glm::vec2 a = shape.vertices[t * 3].position;
    const glm::vec2 b = shape.vertices[t * 3 + 1].position;
    const glm::vec2 c = shape.vertices[t * 3 + 2].position;
    area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

}  // namespace frontend
