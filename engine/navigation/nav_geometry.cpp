#include "engine/navigation/nav_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/navigation/fnv1a.hpp"

namespace engine {

namespace {

// Bump when the build changes in a way that makes older cached or shipped meshes wrong.
constexpr std::uint64_t kBuildVersion = 2;

// Meshes shipped with the content are matched on other machines, whose float arithmetic may
// place a vertex a few ulps away: positions are hashed to a tenth of a millimetre, far finer than
// any voxel, and counts at one width everywhere.
void hashPosition(Fnv1a& h, float v) {
  constexpr float kSteps = 10000.0f;
  const std::int64_t step = std::isfinite(v) ? std::llround(static_cast<double>(v) * kSteps) : 0;
  h.value(step);
}

void hashCount(Fnv1a& h, std::size_t count) {
  h.value(static_cast<std::uint64_t>(count));
}

glm::vec3 place(const glm::mat4& m, glm::vec3 v) {
  return glm::vec3(m * glm::vec4(v, 1.0f));
}

float cross2(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

int NavGeometry::addVertex(glm::vec3 v) {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = v;
  } else {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
  vertices_.push_back(v);
  return static_cast<int>(vertices_.size()) - 1;
}

void NavGeometry::addTriangles(const glm::mat4& localToWorld, std::span<const glm::vec3> vertices,
                               std::span<const int> indices, NavArea area) {
  const int count = static_cast<int>(vertices.size());
  const int base = static_cast<int>(vertices_.size());
  for (glm::vec3 v : vertices) addVertex(place(localToWorld, v));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
    a += base;
    b += base;
    c += base;
    // The build tells floor from ceiling by winding, so walkable faces are turned to face up.
    const glm::vec3 normal = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (area == NavArea::walkable && normal.y < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
    areas_.push_back(area);
  }
}

void NavGeometry::addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size,
                         NavArea area) {
  const glm::vec3 half = size * 0.5f;
  glm::vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    corners[i] = place(localToWorld, center + sign * half);
  }
  const glm::vec3 middle = place(localToWorld, center);
  // Corner indices of each face: -x, +x, -y, +y, -z, +z.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  const int base = static_cast<int>(vertices_.size());
  for (glm::vec3 c : corners) addVertex(c);
  for (const auto& face : kFaces) {
    for (int tri = 0; tri < 2; ++tri) {
      int a = face[0], b = face[1 + tri], c = face[2 + tri];
      // Faces point out of the box whatever the scale's signs do to the winding.
      const glm::vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
      if (glm::dot(normal, corners[a] - middle) < 0.0f) std::swap(b, c);
      indices_.insert(indices_.end(), {base + a, base + b, base + c});
      areas_.push_back(area);
    }
  }

  std::vector<glm::vec2> ground;
  float heights[8];
  for (int i = 0; i < 8; ++i) {
    ground.emplace_back(corners[i].x, corners[i].z);
    heights[i] = corners[i].y;
  }
  std::sort(heights, heights + 8);
  // heights[4] is the lowest of the four upper corners: the top face of a tilted box.
  const float solidTop = area == NavArea::obstacle ? heights[7] : heights[4];
  solids_.push_back({convexOutline(std::move(ground)), heights[0], solidTop, area});
}

std::vector<glm::vec2> convexOutline(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (glm::vec2 p : points) {
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

std::uint64_t NavGeometry::hash(const NavMeshSettings& settings) const {
  Fnv1a h;
  h.value(kBuildVersion);
  std::apply([&](const auto&... f) { (h.value(settings.*(f.member)), ...); },
             NavMeshSettings::fields());
  hashCount(h, vertices_.size());
  for (glm::vec3 v : vertices_) {
    for (int axis = 0; axis < 3; ++axis) hashPosition(h, v[axis]);
  }
  hashCount(h, indices_.size());
  for (int index : indices_) h.value(static_cast<std::int32_t>(index));
  h.bytes(areas_.data(), areas_.size() * sizeof(NavArea));
  hashCount(h, solids_.size());
  for (const NavSolid& s : solids_) {
    hashCount(h, s.outline.size());
    for (glm::vec2 p : s.outline) {
      hashPosition(h, p.x);
      hashPosition(h, p.y);
    }
    hashPosition(h, s.minY);
    hashPosition(h, s.maxY);
    h.value(s.area);
  }
  return h.result();
}

}  // namespace engine
