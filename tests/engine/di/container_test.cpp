/*
 * Checks a lookup table from a type to a borrowed pointer. Binding a type again replaces its
 * pointer, clearing forgets what was bound, and an unbound type resolves to null. The container's
 * own entry survives a clear.
 */
#include "engine/di/container.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Audio {};
struct Pools {};
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ContainerTest, ResolvesWhatWasBoundByTypeAndNullOtherwise) {
  Container container;
  Audio audio;
  Audio replacement;
  Derived derived;

  EXPECT_EQ(container.resolve<Audio>(), nullptr);
  container.bind(&audio);
  // Names Base explicitly; a plain bind(&derived) would deduce Derived as the key.
  container.bind<Base>(&derived);
  EXPECT_EQ(container.resolve<Audio>(), &audio);
  EXPECT_EQ(container.resolve<Pools>(), nullptr);
  EXPECT_EQ(container.resolve<Base>(), &derived);
  EXPECT_EQ(container.resolve<Derived>(), nullptr) << "bound under the type named, not its own";

  container.bind(&replacement);
  EXPECT_EQ(container.resolve<Audio>(), &replacement);

  container.clear();
  EXPECT_EQ(container.resolve<Audio>(), nullptr);
}

TEST(ContainerTest, AlwaysResolvesItself) {
  Container container;
  EXPECT_EQ(container.resolve<Container>(), &container);
  container.clear();
  EXPECT_EQ(container.resolve<Container>(), &container);
}

}  // namespace
}  // namespace engine
