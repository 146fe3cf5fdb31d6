/*
 * Supplies the world, the accessors and the comparison helpers that the tween tests share. The
 * fixture loads its world in the constructor, so a test body starts with a live tween manager and
 * one frame already run. Tests then create tweens through the manager, step frames and read the
 * result back from the transforms, the swatch or the listener.
 */
#pragma once
// A running world with two plain entities to tween, stepped in exact frames of 0.25 s.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/component.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine::tween_test {

// Stands in for an interface element with a colour and a fill amount.
class Swatch : public Component {
 public:
  // The getter and setter form a pair that can be handed to tweenColor as member pointers.
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  float fill = 0.0f;

 private:
  // Starts as opaque white, which the colour cases count on.
  glm::vec4 color_{1.0f};
};

// Counts the completion callbacks it is handed.
class Listener : public Component {
 public:
  int completions = 0;
  void completed() { ++completions; }
};

class TweenFixture : public test_support::RuntimeFixture {
 protected:
  TweenFixture() {
    defineWorld("tweens", [](World& world) {
      world.createEntity("Box").addComponent<Swatch>();
      world.createEntity("Other");
      world.createEntity("Observer").addComponent<Listener>();
    });
    load("tweens");
  }

  // The accessors look things up afresh on each call, so the entity must still exist at that
  // moment.
  TweenManager& tweens() { return world().system<TweenManager>(); }
  Transform& box() { return entity("Box").transform(); }
  Transform& other() { return entity("Other").transform(); }
  Swatch& swatch() { return *entity("Box").getComponent<Swatch>(); }
  Listener& listener() { return *entity("Observer").getComponent<Listener>(); }
};

inline void expectExactly(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

inline void expectExactly(glm::vec4 actual, glm::vec4 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
  EXPECT_EQ(actual.w, expected.w);
}

// Compares components, not rotations: q and -q turn a thing the same way but fail here.
inline void expectExactly(glm::quat actual, glm::quat expected) {
  expectExactly(glm::vec4(actual.x, actual.y, actual.z, actual.w),
                glm::vec4(expected.x, expected.y, expected.z, expected.w));
}

// For values that went through arithmetic which may round.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::tween_test
