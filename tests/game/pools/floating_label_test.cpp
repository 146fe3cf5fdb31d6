/*
 * Checks how amounts become label text and how pooled labels rise, fade and return. The plain
 * tests follow the two conversions, from a float to a 16-bit amount and from that to a string. The
 * fixture tests take labels from the GUI pool, place them and run frames; no test gives a label
 * back by hand, since the label does so itself when its rise or its fade ends, whichever comes
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "pool_world.hpp"

namespace {

using pool_test_support::PoolWorldTest;

struct TextCase {
  TypeText kind;
  std::int16_t amount;
  const char* shown;
};

TEST(FormatDynamicTextTest, EachKindShowsItsSignAndSuffix) {
  // The kind alone picks the sign, and the number follows as it stands, so a damage of -5 reads
  // "--5".
  const TextCase cases[] = {
      {TypeText::takeDamage, 7, "-7"},   {TypeText::takeCriticalDamage, 12, "-12"},
      {TypeText::vampirism, 2, "+2"},    {TypeText::health, 15, "+15 HP"},
      {TypeText::protection, 3, "-3"},   {TypeText::expirience, 40, "+40 经验值"},
      {TypeText::takeDamage, -5, "--5"},
  };
  for (const TextCase& c : cases) {
    // Filled beforehand to show that the text is replaced, not appended to.
    std::string shown = "old";
    EXPECT_TRUE(FormatDynamicText(c.kind, c.amount, shown));
    EXPECT_EQ(shown, c.shown);
  }
  std::string untouched = "old";
  // A kind without a format reports false and leaves the caller's string alone.
  EXPECT_FALSE(FormatDynamicText(TypeText::Nothing, 9, untouched));
  EXPECT_EQ(untouched, "old");
}

TEST(FormatDynamicTextTest, AmountsFromFloatsAreTruncatedAndNonFiniteBecomesZero) {
  // Truncation goes towards zero, so -3.5 gives -3 and not -4.
  EXPECT_EQ(ToTextAmount(12.9f), 12);
  EXPECT_EQ(ToTextAmount(-3.5f), -3);
  EXPECT_EQ(ToTextAmount(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ToTextAmount(std::numeric_limits<float>::infinity()), 0);
}

// A label holds 16 bits: larger amounts show the edge of that range, never a wrapped number.
TEST(FormatDynamicTextTest, AmountsBeyondTheLabelSaturate) {
  struct Case {
    float amount;
    std::int16_t shown;
  };
  // Plain 16-bit wrapping would turn 65536 into 0 and 40000 into -25536. Finite amounts of any
  // size go to the edge, unlike infinity, which becomes 0.
  for (const Case& c : {Case{40000.0f, 32767}, Case{32767.9f, 32767}, Case{-40000.0f, -32768},
                        Case{1e20f, 32767}, Case{-1e20f, -32768}, Case{65536.0f, 32767}}) {
    EXPECT_EQ(ToTextAmount(c.amount), c.shown) << c.amount;
  }
  std::string shown;
  ASSERT_TRUE(FormatDynamicText(TypeText::takeDamage, ToTextAmount(40000.0f), shown));
  EXPECT_EQ(shown, "-32767");
}

// Both helpers expect the label's drawn parts on the first child of the piece, so the templates
// must keep that child in front.
class FloatingLabelTest : public PoolWorldTest {
 protected:
  static const engine::Text* textOf(const TextDynamicMain& text) {
    return text.entity().child(0)->getComponent<TextDynamicGUI>()->textMesh();
  }
  static const engine::CanvasGroup* groupOf(const engine::Component& piece) {
    return piece.entity().child(0)->getComponent<engine::CanvasGroup>();
  }
};

TEST_F(FloatingLabelTest, TakenTextShowsItsAmountThroughThePool) {
  TextDynamicMain* health = gui().GetText(TypeText::health, 15);
  TextDynamicMain* experience = gui().GetText(TypeText::expirience, 40);
  ASSERT_TRUE(health && experience);
  EXPECT_EQ(health->typeofText(), TypeText::health);
  EXPECT_EQ(textOf(*health)->text(), "+15 HP");
  EXPECT_EQ(textOf(*experience)->text(), "+40 经验值");
}

TEST_F(FloatingLabelTest, IconShowsSpriteAndAmountRisesThenGoesBack) {
  ResourceDynamicGUIMain* icon = gui().GetResourceGUI(sprite("Spr_Wood"), 1);
  ASSERT_NE(icon, nullptr);
  // The order of the children matters here: the image comes first, the text second.
  const engine::Entity& ui = *icon->entity().child(0);
  EXPECT_EQ(ui.child(1)->getComponent<engine::Text>()->text(), "+1");
  EXPECT_EQ(ui.child(0)->getComponent<engine::Image>()->sprite(), "Spr_Wood");

  icon->transform().setPosition(glm::vec3(2.0f, 1.0f, 0.0f));
  seconds(0.3f);  // past the 0.1 s wait, half-way up (speed 2, 1.2 high)
  EXPECT_TRUE(icon->entity().activeSelf());
  // Started at 1.0 with 1.2 to climb: above 1.2 it has set off, below 2.2 it has not arrived.
  EXPECT_GT(icon->transform().position().y, 1.2f);
  EXPECT_LT(icon->transform().position().y, 2.2f);
  EXPECT_EQ(icon->typeState(), TypeState::move);
  EXPECT_LT(groupOf(*icon)->alpha(), 1.0f);

  seconds(0.5f);  // the rise (0.6 s) ends before the fade (0.67 s)
  EXPECT_FALSE(icon->entity().activeSelf());
  // The fade stops where the rise ended it, near 0.1, and giving back does not reset it. The
  // tolerance allows for about two frames, as one frame changes the alpha by 1.5 / 60 = 0.025.
  EXPECT_NEAR(groupOf(*icon)->alpha(), 1.0f - 1.5f * 0.6f, 0.06f);

  // Taken again it starts opaque and rises from where it is put.
  ResourceDynamicGUIMain* again = gui().GetResourceGUI(sprite("Spr_Wood"), 3);
  ASSERT_EQ(again, icon);
  EXPECT_EQ(groupOf(*again)->alpha(), 1.0f);
  // Placed after it was taken, yet the rise must start from here and leave x alone.
  again->transform().setPosition(glm::vec3(-5.0f, 0.0f, 0.0f));
  seconds(0.4f);
  EXPECT_GT(again->transform().position().y, 0.3f);
  EXPECT_FLOAT_EQ(again->transform().position().x, -5.0f);
}

// The first text of a kind given back is destroyed, so these tests watch the second one.
TEST_F(FloatingLabelTest, FadeEndingFirstReturnsThePieceAtOnceWithoutPunch) {
  // Held by Ref because this piece is destroyed during the test; a plain pointer could not tell.
  engine::Ref<TextDynamicMain> first = gui().GetText(TypeText::protection, 1);
  TextDynamicMain* text = gui().GetText(TypeText::protection, 3);
  ASSERT_TRUE(first && text);
  EXPECT_EQ(textOf(*text)->text(), "-3");
  const glm::vec3 scale = text->transform().localScale();
  seconds(0.15f);
  EXPECT_EQ(text->transform().localScale(), scale) << "punch 0 and duration 0: no punch";
  EXPECT_TRUE(text->entity().activeSelf());
  seconds(0.1f);  // the fade (0.1 s after the wait) has ended; the rise (10 s) has not
  EXPECT_FALSE(first);
  EXPECT_FALSE(text->entity().activeSelf());
  EXPECT_EQ(text->entity().parent()->name(), "TextDynamicMainParent");
  EXPECT_EQ(groupOf(*text)->alpha(), 0.0f);
  // A rise still running on the parked piece would move it away from its parent's origin.
  seconds(0.5f);
  EXPECT_EQ(text->transform().localPosition(), glm::vec3(0.0f)) << "the rise does not go on";
}

TEST_F(FloatingLabelTest, TextPunchesItsScaleAndEndsOnIt) {
  engine::Ref<TextDynamicMain> first = gui().GetText(TypeText::health, 4);
  TextDynamicMain* text = gui().GetText(TypeText::health, 5);
  ASSERT_TRUE(first && text);
  const glm::vec3 scale = text->transform().localScale();
  seconds(0.2f);
  EXPECT_NE(text->transform().localScale(), scale);
  seconds(1.0f);
  EXPECT_FALSE(text->entity().activeSelf());
  // Must match exactly: a remainder would add up each time the label is reused.
  EXPECT_EQ(text->transform().localScale(), scale);
}

}  // namespace
