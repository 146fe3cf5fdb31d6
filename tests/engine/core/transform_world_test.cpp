// World placement read through a chain of transforms stays right after every kind of change
// above or on the transform, also when it was read (and kept) just before the change.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// The world matrix composed from the local values, straight from the chain.
glm::mat4 composed(const Transform& t) {
  // Read from right to left: a point is scaled, then rotated, then moved. Parents multiply on the
  // left, so the recursion applies the root last.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() != nullptr ? composed(*t.parent()) * local : local;
}

// Kept apart from the matrix so that scale does not enter the rotation.
glm::quat composedRotation(const Transform& t) {
  return t.parent() != nullptr ? composedRotation(*t.parent()) * t.localRotation()
                               : t.localRotation();
}

void expectWorldOf(const Transform& t) {
  // The fourth column of the matrix is its translation, which is where the local origin ends up in
  // the world.
  const glm::vec3 expected = glm::vec3(composed(t)[3]);
  EXPECT_NEAR(glm::distance(t.position(), expected), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // of 0.99999 allows about half a degree of difference.
  EXPECT_GT(std::abs(glm::dot(t.rotation(), composedRotation(t))), 0.99999f);
  EXPECT_NEAR(
      glm::distance(t.transformPoint({1, 2, 3}), glm::vec3(composed(t) * glm::vec4(1, 2, 3, 1))),
      0.0f, 1e-4f);
}

class TransformWorldTest : public test_support::RuntimeFixture {
 protected:
  void SetUp() override {
    defineWorld("Island", [](World&) {});
    load("Island");
  }
};

TEST_F(TransformWorldTest, AReadPlacementFollowsEveryChangeAboveIt) {
  Entity& top = world().createEntity("Top");
  Entity& middle = world().createEntity("Middle", &top);
  Entity& leaf = world().createEntity("Leaf", &middle);
  Entity& other = world().createEntity("Other");
  top.transform().setLocalPosition({1, 0, 2});
  middle.transform().setLocalEulerAngles({0, 45, 0});
  leaf.transform().setLocalPosition({0, 1, 3});
  other.transform().setLocalPosition({-5, 0, 0});
  other.transform().setLocalEulerAngles({0, -90, 0});

  // The changes build on each other and must keep their order. By the time the old parent moves,
  // for instance, the leaf hangs under Other, so its placement must no longer follow Middle.
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"the top moves",
       [&] {
         top.transform().setLocalPosition({4, 1, -2});
       }},
      {"the middle turns",
       [&] {
         middle.transform().setLocalEulerAngles({10, 200, 0});
       }},
      {"the middle grows",
       [&] {
         middle.transform().setLocalScale({2, 2, 2});
       }},
      {"the leaf moves in the world",
       [&] {
         // A world position has to be turned into a local one through parents that are already
         // rotated and scaled, so this also tests the way down the chain.
         leaf.transform().setPosition({7, 7, 7});
       }},
      {"the leaf changes parent", [&] { leaf.transform().setParent(&other.transform()); }},
      {"the old parent moves",
       [&] {
         middle.transform().setLocalPosition({9, 0, 9});
       }},
      {"the new parent turns",
       [&] {
         other.transform().setLocalEulerAngles({0, 30, 0});
       }},
      {"the leaf keeps its local placement under the top",
       [&] { leaf.transform().setParent(&top.transform(), false); }},
      {"the leaf goes to the root", [&] { leaf.transform().setParent(nullptr); }},
  };
  // This read comes before the first change on purpose: it gives the transform a chance to keep a
  // result that the change must then make invalid. In the loop, the checks after one change do the
  // same for the next.
  expectWorldOf(leaf.transform());
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    expectWorldOf(leaf.transform());
    // Middle is checked too, so that a change to the leaf or its parent link cannot disturb the
    // transform it hung from.
    expectWorldOf(middle.transform());
  }
}

}  // namespace
}  // namespace engine
