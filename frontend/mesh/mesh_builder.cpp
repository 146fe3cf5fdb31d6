/*
 * Generates triangle meshes for the procedural shapes, centred on the origin. The entry point
 * halves the size and picks a shape builder, which feeds corners to a writer that appends vertices
 * and indices; the bounds are measured once the vertices are complete. Round shapes share a
 * function for points on an ellipse and, except for the cone, one that joins rings into bands.
 * Corner order matters throughout: it decides both the winding and the direction of computed
 * normals.
 */
#include "frontend/mesh/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include "engine/content/codec.hpp"

namespace frontend {

namespace {

// Appends flat-shaded faces to a mesh it does not own, so the mesh must outlive it. Faces do not
// share vertices with each other, which keeps edges hard.
class FlatMeshWriter {
 public:
  explicit FlatMeshWriter(MeshData& mesh) : mesh_(mesh) {}

  // Degenerate triangles (at the poles of round shapes) are dropped rather than given a
  // meaningless normal.
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The cross product points to the side from which a, b, c run counter-clockwise; its length is
    // twice the triangle's area.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length < 1e-9f) return;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const glm::vec3 normal = n / length;
    mesh_.vertices.push_back({a, normal});
    mesh_.vertices.push_back({b, normal});
    mesh_.vertices.push_back({c, normal});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }

  // a, b, c, d counter-clockwise; planar quads share four vertices.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Bands that meet a pole collapse one edge.
    if (glm::distance(a, d) < 1e-6f) return triangle(a, b, c);
    // With one edge collapsed, the three remaining distinct corners still run in the same order.
    if (glm::distance(b, c) < 1e-6f) return triangle(a, b, d);
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The dot product is the distance of d from the plane through a, b and c. A bent quad cannot
    // share one normal, so it is split along a-c and each half gets its own.
    if (length < 1e-9f || std::abs(glm::dot(n / length, d - a)) > 1e-5f) {
      triangle(a, b, c);
      triangle(a, c, d);
      return;
    }
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const glm::vec3 normal = n / length;
    for (const glm::vec3& p : {a, b, c, d}) mesh_.vertices.push_back({p, normal});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  // A flat polygon given counter-clockwise from outside, as a fan around its centre.
  void cap(const glm::vec3* ring, int count, glm::vec3 centre, glm::vec3 normal) {
    // The centre is at `base` and the ring follows from base + 1. With 12 points the last triangle
    // is (base, base + 12, base + 1), which closes the fan.
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({centre, normal});
    for (int i = 0; i < count; ++i) mesh_.vertices.push_back({ring[i], normal});
    for (int i = 0; i < count; ++i) {
      const auto next = static_cast<std::uint32_t>((i + 1) % count);
      mesh_.indices.insert(mesh_.indices.end(),
                           {base, base + 1 + static_cast<std::uint32_t>(i), base + 1 + next});
    }
  }

 private:
  MeshData& mesh_;
};

// `radius` holds the x and z radii. Segment 3 of 12 is a quarter turn and lands at (0, y,
// -radius.y); segment 12 comes back round to segment 0, so callers may pass s + 1 without
// wrapping.
glm::vec3 circlePoint(int segment, glm::vec2 radius, float y) {
  const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kRoundSegments;
  // Counter-clockwise seen from +y means from +x towards -z.
  return {radius.x * std::cos(angle), y, -radius.y * std::sin(angle)};
}

// Corners 0 to 3 lie on the -z side and 4 to 7 on the +z side; each face lists its own
// counter-clockwise from outside.
void buildBox(FlatMeshWriter& out, glm::vec3 h) {
  const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                          {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
  out.quad(p[0], p[3], p[2], p[1]);  // -z
  out.quad(p[4], p[5], p[6], p[7]);  // +z
  out.quad(p[0], p[4], p[7], p[3]);  // -x
  out.quad(p[1], p[2], p[6], p[5]);  // +x
  out.quad(p[0], p[1], p[5], p[4]);  // -y
  out.quad(p[3], p[7], p[6], p[2]);  // +y
}

// A single face pointing to +y; the height is ignored and there is no underside.
void buildPlane(FlatMeshWriter& out, glm::vec3 h) {
  out.quad({-h.x, 0.0f, -h.z}, {-h.x, 0.0f, h.z}, {h.x, 0.0f, h.z}, {h.x, 0.0f, -h.z});
}

// Rings of latitude between two heights of an ellipsoid-like profile: `ringAt(i)` gives the
// ring's radius scale and height for i in [0, rings], from the top down.
template <class RingAt>
void buildBands(FlatMeshWriter& out, glm::vec2 radius, int rings, RingAt ringAt) {
  for (int r = 0; r < rings; ++r) {
    const auto [topScale, topY] = ringAt(r);
    const auto [bottomScale, bottomY] = ringAt(r + 1);
    // A capsule with no straight middle has two rings in one place.
    if (std::abs(topY - bottomY) < 1e-6f && std::abs(topScale - bottomScale) < 1e-6f) continue;
    for (int s = 0; s < kRoundSegments; ++s) {
      // Going down from the top ring, along the lower one and back up is counter-clockwise from
      // outside. At a pole, a and d or b and c coincide, and the quad becomes a triangle.
      const glm::vec3 a = circlePoint(s, radius * topScale, topY);
      const glm::vec3 b = circlePoint(s, radius * bottomScale, bottomY);
      const glm::vec3 c = circlePoint(s + 1, radius * bottomScale, bottomY);
      const glm::vec3 d = circlePoint(s + 1, radius * topScale, topY);
      out.quad(a, b, c, d);
    }
  }
}

void buildSphere(FlatMeshWriter& out, glm::vec3 h) {
  buildBands(out, {h.x, h.z}, kSphereRings, [&](int i) {
    // The polar angle runs from 0 at the top to pi at the bottom; ring 4 of 8 is the equator with
    // scale 1. Unequal half sizes give an ellipsoid.
    const float polar = glm::pi<float>() * static_cast<float>(i) / kSphereRings;
    return std::pair{std::sin(polar), h.y * std::cos(polar)};
  });
}

void buildCylinder(FlatMeshWriter& out, glm::vec3 h) {
  glm::vec3 top[kRoundSegments];
  glm::vec3 bottom[kRoundSegments];
  for (int s = 0; s < kRoundSegments; ++s) {
    top[s] = circlePoint(s, {h.x, h.z}, h.y);
    // Stored in reverse, because a ring that is counter-clockwise from above is clockwise from
    // below, where this cap is seen.
    bottom[kRoundSegments - 1 - s] = circlePoint(s, {h.x, h.z}, -h.y);
  }
  buildBands(out, {h.x, h.z}, 1, [&](int i) { return std::pair{1.0f, i == 0 ? h.y : -h.y}; });
  out.cap(top, kRoundSegments, {0.0f, h.y, 0.0f}, {0.0f, 1.0f, 0.0f});
  out.cap(bottom, kRoundSegments, {0.0f, -h.y, 0.0f}, {0.0f, -1.0f, 0.0f});
}

void buildCone(FlatMeshWriter& out, glm::vec3 h) {
  glm::vec3 bottom[kRoundSegments];
  for (int s = 0; s < kRoundSegments; ++s) {
    bottom[kRoundSegments - 1 - s] = circlePoint(s, {h.x, h.z}, -h.y);
  }
  const glm::vec3 apex{0.0f, h.y, 0.0f};
  for (int s = 0; s < kRoundSegments; ++s) {
    // Each side is a single triangle with its own normal, so no ring at the apex is needed.
    out.triangle(apex, circlePoint(s, {h.x, h.z}, -h.y), circlePoint(s + 1, {h.x, h.z}, -h.y));
  }
  out.cap(bottom, kRoundSegments, {0.0f, -h.y, 0.0f}, {0.0f, -1.0f, 0.0f});
}

// Hemispheres of the horizontal radius on a straight middle; a capsule shorter than it is wide
// becomes a sphere.
void buildCapsule(FlatMeshWriter& out, glm::vec3 h) {
  // The caps are limited to half the height. Size (1, 2, 1) gives caps of 0.5 and a straight
  // half-length of 0.5.
  const float capHeight = std::min(std::min(h.x, h.z), h.y);
  const float straight = h.y - capHeight;
  // Three bands per cap plus one for the straight middle makes 7, so ring indices run from 0 to 7.
  const int rings = 2 * kCapsuleCapRings + 1;
  buildBands(out, {h.x, h.z}, rings, [&](int i) {
    if (i <= kCapsuleCapRings) {
      const float polar = glm::half_pi<float>() * static_cast<float>(i) / kCapsuleCapRings;
      return std::pair{std::sin(polar), straight + capHeight * std::cos(polar)};
    }
    // Ring 3 ends the upper cap and ring 4 restarts the angle at 0 for the lower one; both have
    // full radius, and the band between them is the straight side.
    const int j = i - kCapsuleCapRings - 1;
    const float polar = glm::half_pi<float>() * static_cast<float>(j) / kCapsuleCapRings;
    return std::pair{std::cos(polar), -straight - capHeight * std::sin(polar)};
  });
}

Bounds boundsOf(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  // Starting from a real vertex rather than zero keeps the origin from being counted in the box.
  Bounds b{vertices.front().position, vertices.front().position};
  for (const MeshVertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

}  // namespace

MeshData buildMesh(engine::MeshShape shape, glm::vec3 size) {
  MeshData mesh;
  FlatMeshWriter out(mesh);
  // A negative size would mirror the shape and turn its faces inside out, so only the magnitude is
  // used.
  const glm::vec3 half = glm::abs(size) * 0.5f;
  switch (shape) {
    case engine::MeshShape::box:
      buildBox(out, half);
      break;
    case engine::MeshShape::sphere:
      buildSphere(out, half);
      break;
    case engine::MeshShape::cylinder:
      buildCylinder(out, half);
      break;
    case engine::MeshShape::cone:
      buildCone(out, half);
      break;
    case engine::MeshShape::capsule:
      buildCapsule(out, half);
      break;
    case engine::MeshShape::plane:
      buildPlane(out, half);
      break;
  }
  mesh.bounds = boundsOf(mesh.vertices);
  return mesh;
}

}  // namespace frontend
