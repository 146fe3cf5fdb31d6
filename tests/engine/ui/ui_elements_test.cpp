// Element state: fill amounts, and what nested transparency groups add up to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine::ui_test {
namespace {

// Checks that element state stays in bounds and combines down the entity tree. Fill amounts are
// tried both through the setter and through loaded fields. The group tests build one nested tree
// per test, then compare the state computed for an entity with the alpha held by its
// RectTransform, and with whether a button can be used.
struct FillCase {
  float requested;
  float kept;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, KeepsTheFillAmountWithinZeroAndOne) {
  Image image;
  image.setFillAmount(GetParam().requested);
  EXPECT_EQ(image.fillAmount(), GetParam().kept);
}

// Infinity must end at 1. NaN compares false with every number, so a plain clamp could pass it
// through; it is expected to become 0.
INSTANTIATE_TEST_SUITE_P(Amounts, ImageFillTest,
                         ::testing::Values(FillCase{-0.5f, 0.0f}, FillCase{0.0f, 0.0f},
                                           FillCase{0.25f, 0.25f}, FillCase{1.0f, 1.0f},
                                           FillCase{1.5f, 1.0f},
                                           FillCase{std::numeric_limits<float>::infinity(), 1.0f},
                                           FillCase{std::nanf(""), 0.0f}));

TEST(ImageFillTest, AuthoredAmountsAreClampedToo) {
  Time time;
  World world(time, "bars");
  Entity& bar = world.createEntity("Bar");
  auto& image = bar.addComponent<Image>();
  Json fields = {{"fillAmount", 3.5}};
  ReadContext context;
  // Loads through the type's field description instead of calling setFillAmount. The amount is
  // read only after the world starts, so the test does not tell which of the two steps clamps it.
  image.type().load(image, fields, context);
  world.start();
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

// Root (alpha 0.5) > Panel (alpha 0.5, not interactable) > Row (no group) > Cell (alpha 0.8,
// blocks nothing), and a disabled group on Row that must count for nothing.
class CanvasGroupTest : public CanvasFixture {
 protected:
  void SetUp() override {
    defineWorld("ui", [](World& world) {
      Entity& root = addCanvas(world, "Root");
      root.addComponent<CanvasGroup>().setAlpha(0.5f);
      Entity& panel = addElement(root, "Panel", {});
      auto& panelGroup = panel.addComponent<CanvasGroup>();
      panelGroup.setAlpha(0.5f);
      panelGroup.setInteractable(false);
      Entity& row = addElement(panel, "Row", {});
      auto& off = row.addComponent<CanvasGroup>();
      off.setAlpha(0.0f);
      off.setInteractable(false);
      off.setBlocksRaycasts(false);
      // If this group counted, its alpha of 0 would bring both Row and Cell to 0.
      off.setEnabled(false);
      row.addComponent<Button>();
      Entity& cell = addElement(row, "Cell", {});
      auto& cellGroup = cell.addComponent<CanvasGroup>();
      cellGroup.setAlpha(0.8f);
      cellGroup.setBlocksRaycasts(false);
    });
    load("ui");
  }
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
  struct Expected {
    const char* path;
    float alpha;
    bool interactable;
    bool blocks;
  };
  // Alpha multiplies on the way down: 0.5, then 0.5 * 0.5 = 0.25, unchanged at Row, then 0.25 *
  // 0.8 = 0.2. A flag turned off by an enabled group stays off below it, so Cell is not
  // interactable although its own group never says so.
  for (const Expected& e :
       {Expected{"Root", 0.5f, true, true}, Expected{"Root/Panel", 0.25f, false, true},
        Expected{"Root/Panel/Row", 0.25f, false, true},
        Expected{"Root/Panel/Row/Cell", 0.2f, false, false}}) {
    const GroupState state = groupStateOf(entity(e.path));
    EXPECT_FLOAT_EQ(state.alpha, e.alpha) << e.path;
    EXPECT_EQ(state.interactable, e.interactable) << e.path;
    EXPECT_EQ(state.blocksRaycasts, e.blocks) << e.path;
    EXPECT_EQ(component<RectTransform>(e.path).groupAlpha(), state.alpha)
        << e.path << ": the layout pass agrees";
  }
}

TEST_F(CanvasGroupTest, AButtonInsideAGroupThatIsNotInteractableCannotBeUsed) {
  Button& button = component<Button>("Root/Panel/Row");
  // The button's own flag stays true; isInteractable() also takes in the groups above, and click()
  // refuses and returns false when they forbid it.
  EXPECT_TRUE(button.interactable());
  EXPECT_FALSE(button.isInteractable());
  EXPECT_FALSE(button.click());

  // Opening Panel's group is enough, with no frame needed: the group on Row is also not
  // interactable, but it is disabled.
  component<CanvasGroup>("Root/Panel").setInteractable(true);
  EXPECT_TRUE(button.isInteractable());
  EXPECT_TRUE(button.click());
}

// The group belongs to no entity, so the clamping must happen without a world or a layout pass.
TEST(CanvasGroupAlphaTest, KeepsAlphaWithinZeroAndOne) {
  CanvasGroup group;
  group.setAlpha(1.5f);
  EXPECT_EQ(group.alpha(), 1.0f);
  group.setAlpha(-1.0f);
  EXPECT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace engine::ui_test
