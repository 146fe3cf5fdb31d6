// Procedural meshes: every shape spans exactly its size, and every triangle faces outwards with
// the normal its winding gives.
#include "frontend/mesh/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

using engine::MeshShape;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ShapeCase {
  const char* name;
  MeshShape shape;
  glm::vec3 size;
};

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, SpansItsSizeAroundTheOrigin) {
  const ShapeCase& c = GetParam();
  const MeshData mesh = buildMesh(c.shape, c.size);
  const glm::vec3 half = c.size * 0.5f;
  // The plane has no thickness: it lies at y = 0, while the other shapes reach half their size to
  // either side of the origin.
  const glm::vec3 expectedMin =
      c.shape == MeshShape::plane ? glm::vec3(-half.x, 0, -half.z) : -half;
  const glm::vec3 expectedMax = c.shape == MeshShape::plane ? glm::vec3(half.x, 0, half.z) : half;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.bounds.min[axis], expectedMin[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(mesh.bounds.max[axis], expectedMax[axis], 1e-4f) << "axis " << axis;
  }
  // Ties the reported bounds to the real vertices, so that bounds merely copied from the size
  // would not hide a vertex sticking out.
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, mesh.bounds.min - 1e-5f)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(v.position, mesh.bounds.max + 1e-5f)));
  }
}

TEST_P(EveryShape, TrianglesFaceOutwardsWithUnitNormalsMatchingTheirWinding) {
  const ShapeCase& c = GetParam();
  const MeshData mesh = buildMesh(c.shape, c.size);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    // The checked access turns an index past the vertices into a failed test instead of a stray
    // read.
    const MeshVertex& a = mesh.vertices.at(mesh.indices[t]);
    const MeshVertex& b = mesh.vertices.at(mesh.indices[t + 1]);
    const MeshVertex& d = mesh.vertices.at(mesh.indices[t + 2]);
    // The order of the corners decides the side: from a = (0,0,0), b = (0,0,1) and d = (1,0,0) the
    // product is (0,1,0), facing up; with b and d swapped it faces down.
    const glm::vec3 winding = glm::cross(b.position - a.position, d.position - a.position);
    // This length is twice the triangle's area. At zero the normalising below would divide by
    // zero, so the test stops first.
    ASSERT_GT(glm::length(winding), 1e-7f) << "degenerate triangle " << t / 3;
    const glm::vec3 faceNormal = glm::normalize(winding);
    for (const MeshVertex* v : {&a, &b, &d}) {
      EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
      // A cosine of 0.999 allows about 2.6 degrees between the two, far less than smooth shading
      // would give on coarse round shapes.
      EXPECT_GT(glm::dot(v->normal, faceNormal), 0.999f) << "flat shading, triangle " << t / 3;
    }
    const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
    // All shapes are convex around the origin; the plane faces up.
    const glm::vec3 outwards = c.shape == MeshShape::plane ? glm::vec3(0, 1, 0) : centroid;
    // On a convex shape around the origin, a face's centre lies on its outer side, so a positive
    // product means that the normal points away from the inside.
    EXPECT_GT(glm::dot(faceNormal, outwards), 0.0f) << "triangle " << t / 3 << " faces inwards";
  }
}

// The squat capsule is wider than it is tall, which leaves no room for full round caps, and the
// ellipsoid has three different axes, so its normals cannot simply be the positions.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShape,
    ::testing::Values(ShapeCase{"box", MeshShape::box, {2.0f, 1.0f, 3.0f}},
                      ShapeCase{"sphere", MeshShape::sphere, {1.0f, 1.0f, 1.0f}},
                      ShapeCase{"ellipsoid", MeshShape::sphere, {2.0f, 0.5f, 1.0f}},
                      ShapeCase{"cylinder", MeshShape::cylinder, {1.0f, 2.0f, 1.0f}},
                      ShapeCase{"cone", MeshShape::cone, {1.5f, 1.0f, 1.5f}},
                      ShapeCase{"capsule", MeshShape::capsule, {1.0f, 2.0f, 1.0f}},
                      ShapeCase{"squat_capsule", MeshShape::capsule, {2.0f, 1.0f, 2.0f}},
                      ShapeCase{"plane", MeshShape::plane, {10.0f, 0.0f, 4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two triangles of a face share its four corners, but faces share none, as their normals
// differ: 6 x 4 = 24 vertices and 6 x 2 x 3 = 36 indices for the box.
TEST(MeshBuilder, BoxAndPlaneShareVerticesPerFace) {
  const MeshData box = buildMesh(MeshShape::box, glm::vec3(1.0f));
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  const MeshData plane = buildMesh(MeshShape::plane, glm::vec3(1.0f));
  EXPECT_EQ(plane.vertices.size(), 4u);
  EXPECT_EQ(plane.indices.size(), 6u);
}

TEST(MeshBuilder, RoundShapesAreLowPoly) {
  // A band of quads per ring and segment, with the rings at the poles closing in triangles.
  const MeshData sphere = buildMesh(MeshShape::sphere, glm::vec3(1.0f));
  // Each band has two triangles per segment, except the two at the poles with one. With 8 segments
  // and 4 rings, for instance, that is 8 x 6 = 48 triangles.
  const std::size_t triangles = static_cast<std::size_t>(kRoundSegments) * (2 * kSphereRings - 2);
  EXPECT_EQ(sphere.indices.size(), triangles * 3);
  const MeshData cylinder = buildMesh(MeshShape::cylinder, glm::vec3(1.0f));
  // Four triangles per segment: two for the side and one for each cap.
  EXPECT_EQ(cylinder.indices.size(), static_cast<std::size_t>(kRoundSegments) * 4 * 3);
}

// A width of -2 must give bounds from -1 to 1, not the reversed pair that halving the signed size
// would give.
TEST(MeshBuilder, NegativeSizesBuildTheMirroredShapeTheRightWayOut) {
  const MeshData mesh = buildMesh(MeshShape::box, {-2.0f, 1.0f, 1.0f});
  EXPECT_NEAR(mesh.bounds.min.x, -1.0f, 1e-5f);
  EXPECT_NEAR(mesh.bounds.max.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace frontend
