// Entity lookups by type remember what each component type is; the remembered answers must be
// the ones dynamic_cast gives, for every component and every order of questions.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace lookup_test {

class Graphic : public engine::Component {};
class Image : public Graphic {};
class Label : public Graphic {};
class Button : public engine::Component {};
// Reached only by a cross-cast: not a component itself.
struct Clickable {
  virtual ~Clickable() = default;
};
class ImageButton : public Image, public Clickable {};

using engine::Entity;
using engine::Time;
using engine::World;

TEST(ComponentLookupTest, AnswersAsDynamicCastForEveryQuestionOrder) {
  Time time;
  World world(time, "scratch");
  Entity& first = world.createEntity("First");
  Entity& second = world.createEntity("Second");
  Button& button = first.addComponent<Button>();
  Image& image = first.addComponent<Image>();
  Label& label = second.addComponent<Label>();
  ImageButton& imageButton = second.addComponent<ImageButton>();

  // Asked twice each, so both the first (remembering) and the remembered answers are checked.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(first.getComponent<Graphic>(), &image) << "skips the button, finds the base";
    EXPECT_EQ(first.getComponent<Image>(), &image);
    EXPECT_EQ(first.getComponent<Button>(), &button);
    EXPECT_EQ(first.getComponent<Label>(), nullptr) << "a sibling type is not a match";
    EXPECT_EQ(first.getComponent<Clickable>(), nullptr);
    EXPECT_EQ(second.getComponent<Graphic>(), &label);
    EXPECT_EQ(second.getComponent<Image>(), &imageButton);
    EXPECT_EQ(second.getComponent<Clickable>(), static_cast<Clickable*>(&imageButton));
    EXPECT_EQ(second.getComponent<const Button>(), nullptr);
  }
}

TEST(ComponentLookupTest, AComponentAttachedUnderAnotherTypeIsStillAnsweredByItsOwnClass) {
  Time time;
  World world(time, "scratch");
  Entity& entity = world.createEntity("Entity");
  // Ask first through a genuine Button, so the Button type remembers "not an Image".
  world.createEntity("Other").addComponent<Button>();
  EXPECT_EQ(world.findEntity("Other")->getComponent<Image>(), nullptr);

  auto* image = new Image();
  entity.addComponent(std::unique_ptr<engine::Component>(image), engine::componentTypeOf<Button>());
  EXPECT_EQ(entity.getComponent<Image>(), image);
  EXPECT_EQ(entity.getComponent<Button>(), nullptr);
}

}  // namespace lookup_test
