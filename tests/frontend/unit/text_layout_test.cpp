// Text layout with the game's real fonts: where lines break, where blocks sit in their box, and
// which face each glyph comes from.
#include "frontend/text/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "frontend/text/utf8.hpp"

namespace frontend {
namespace {

using engine::TextAlignment;

// Loads the fonts once per suite instead of once per test, as the tests only read them. The layout
// is a plain member, so each test starts with a new one. TextAlignmentTest inherits the static
// pointer and runs the suite set-up again for itself, after the previous suite has deleted its
// fonts.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts = new FontSet(loadDefaultFonts()); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  // The tests below refer to faces by index, 0 and then 1 as the fallback. A failed assertion here
  // keeps the test body from running with a face missing.
  void SetUp() override { ASSERT_EQ(fonts->size(), 2u) << "DejaVu Sans and WenQuanYi Micro Hei"; }

  // The text of each line, rebuilt from the placed glyphs.
  std::vector<std::string> lineTexts() const {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines()) {
      std::u32string text;
      // Glyphs of all lines sit in one array, and a line is the range starting at first with count
      // entries.
      for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
        text += layout.glyphs()[i].codepoint;
      }
      std::string utf8;
      for (char32_t c : text) {
        // Characters outside ASCII come out as a question mark, so this helper suits only tests
        // with plain English text.
        if (c < 0x80) {
          utf8 += static_cast<char>(c);
        } else {
          utf8 += "?";
        }
      }
      while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
      out.push_back(utf8);
    }
    return out;
  }

  static FontSet* fonts;
  TextLayout layout;
};

FontSet* TextLayoutTest::fonts = nullptr;

TEST_F(TextLayoutTest, WrapsBetweenWordsAndNoLineOutgrowsTheBox) {
  // The box is measured in the font itself instead of fixed units. Twelve m's give ample room for
  // the longest words, which have six letters, so no word needs cutting, while the whole sentence
  // of 41 characters has to wrap.
  const float width = fonts->advance(fonts->find(U'm'), 20.0f) * 12.0f;
  layout.run(*fonts, "gather wood and stone to build the bridge", 20.0f, {width, 500.0f},
             TextAlignment::upperLeft, true);
  ASSERT_GT(layout.lines().size(), 1u);
  for (const TextLine& line : layout.lines()) EXPECT_LE(line.width, width + 1e-3f);
  for (const std::string& text : lineTexts()) {
    EXPECT_EQ(text.front() == ' ', false) << "'" << text << "' starts with a space";
  }
  std::string joined;
  // The space at a break does not show in the line texts, because trailing spaces are trimmed and
  // no line may start with one. Joining puts one space back per break, so a word cut in two would
  // gain a space and fail the comparison.
  for (const std::string& text : lineTexts()) joined += (joined.empty() ? "" : " ") + text;
  EXPECT_EQ(joined, "gather wood and stone to build the bridge") << "no word is cut";
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
  layout.run(*fonts, "a very long line that would never fit\nsecond", 20.0f, {30.0f, 100.0f},
             TextAlignment::upperLeft, false);
  ASSERT_EQ(layout.lines().size(), 2u);
  // The line is wider than the 30 units of the box: without wrapping the width limits nothing.
  EXPECT_GT(layout.lines()[0].width, 30.0f);
  EXPECT_EQ(lineTexts()[1], "second");
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
  // There is no space to break at, so the break has to fall inside the word.
  layout.run(*fonts, "Woodcutter", 20.0f, {40.0f, 100.0f}, TextAlignment::upperLeft, true);
  EXPECT_GT(layout.lines().size(), 1u);
  for (const TextLine& line : layout.lines()) {
    // A line without glyphs would mean that the break made no progress through the word.
    EXPECT_GE(line.count, 1u);
    EXPECT_LE(line.width, 40.0f + 1e-3f);
  }
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenCharactersAndComesFromTheFallbackFace) {
  const std::string text = "收集木材和石头来建造桥梁，解救公主";
  const float size = 24.0f;
  // Chinese characters are about as wide as the font size, so about five fit on a line, and the 17
  // characters here need several lines although the text has no spaces.
  layout.run(*fonts, text, size, {size * 5.5f, 500.0f}, TextAlignment::upperLeft, true);
  EXPECT_GE(layout.lines().size(), 3u);
  for (const TextLine& line : layout.lines()) {
    EXPECT_LE(line.width, size * 5.5f + 1e-3f);
    EXPECT_NE(layout.glyphs()[line.first].codepoint, U'，') << "no line starts with a comma";
  }
  for (const PlacedGlyph& g : layout.glyphs()) {
    // Face 1 is the fallback; the first face has no Chinese characters.
    EXPECT_EQ(g.glyph.face, 1) << "U+" << std::hex << static_cast<int>(g.codepoint);
    // Glyph 0 is by convention a font's missing-glyph shape, so getting it would mean the
    // character was not found.
    EXPECT_NE(g.glyph.glyph, 0);
  }
}

TEST_F(TextLayoutTest, MixedTextTakesEachGlyphFromTheFirstFaceThatHasIt) {
  // The box has no size at all, yet with wrapping off every character is still placed. The space
  // counts as a glyph, which makes five and puts the first Chinese character at index 3.
  layout.run(*fonts, "Hp 生命", 20.0f, {0.0f, 0.0f}, TextAlignment::upperLeft, false);
  ASSERT_EQ(layout.glyphs().size(), 5u);
  EXPECT_EQ(layout.glyphs()[0].glyph.face, 0);
  EXPECT_EQ(layout.glyphs()[1].glyph.face, 0);
  EXPECT_EQ(layout.glyphs()[3].glyph.face, 1);
  EXPECT_EQ(layout.glyphs()[4].glyph.face, 1);
  EXPECT_TRUE(fonts->covers(U'生'));
  EXPECT_FALSE(fonts->covers(0x10FFFD)) << "a private-use character no face has";
}

struct AlignmentCase {
  TextAlignment alignment;
  float across;  // where the line's left edge sits, as a share of the free width
  float down;    // where the block's top sits, as a share of the free height
};

// Inherits the fonts and the layout from the fixture above and adds only the parameter, so each
// alignment below runs as a test of its own.
class TextAlignmentTest : public TextLayoutTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheBlockInItsBox) {
  const AlignmentCase& c = GetParam();
  const glm::vec2 box{300.0f, 200.0f};
  layout.run(*fonts, "Gold", 30.0f, box, c.alignment, true);
  ASSERT_EQ(layout.lines().size(), 1u);
  const float width = layout.lines()[0].width;
  // The free width is shared out by the case. If the word were 60 wide in the box of 300, the line
  // would start at 0, 120 or 240 for shares of 0, 0.5 and 1.
  EXPECT_NEAR(layout.glyphs()[0].origin.x, (box.x - width) * c.across, 1e-3f);
  const float top = (box.y - layout.lineHeight()) * c.down;
  // A glyph's origin lies on the baseline, one ascent below the top of the block, and y grows
  // downwards, so a share of 1 puts the block at the bottom.
  EXPECT_NEAR(layout.glyphs()[0].origin.y, top + fonts->ascent(30.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::upperLeft, 0.0f, 0.0f},
                                           AlignmentCase{TextAlignment::upperRight, 1.0f, 0.0f},
                                           AlignmentCase{TextAlignment::middleCenter, 0.5f, 0.5f},
                                           AlignmentCase{TextAlignment::middleLeft, 0.0f, 0.5f},
                                           AlignmentCase{TextAlignment::lowerCenter, 0.5f, 1.0f},
                                           AlignmentCase{TextAlignment::lowerRight, 1.0f, 1.0f}));

TEST_F(TextLayoutTest, CentredLinesOfABlockAreCentredEachOnItsOwn) {
  layout.run(*fonts, "wide wide wide\nnarrow", 20.0f, {400.0f, 100.0f}, TextAlignment::upperCenter,
             true);
  ASSERT_EQ(layout.lines().size(), 2u);
  for (const TextLine& line : layout.lines()) {
    const float left = layout.glyphs()[line.first].origin.x;
    // 200 is the middle of the 400 wide box. Centring the block as a whole would pass for the wide
    // line but leave the narrow one off to a side.
    EXPECT_NEAR(left + line.width / 2.0f, 200.0f, 1e-3f);
  }
  EXPECT_NEAR(layout.glyphs()[layout.lines()[1].first].origin.y - layout.glyphs()[0].origin.y,
              layout.lineHeight(), 1e-3f);
}

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsBroken) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // Each broken sequence must give exactly one replacement character. The overlong one would spell
  // U+002F in two bytes, the surrogate is U+D800, and the last would be U+110000. Literals are
  // split before the letter a because it is also a hex digit and would be read as part of the
  // escape.
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE6\x9C\xA8", U"\u6728"},
      {"\xF0\x9F\x8C\xB4", U"\U0001F334"},
      {"\x80"
       "a",
       U"\uFFFDa"},  // a stray continuation byte
      {"\xE6\x9C"
       "a",
       U"\uFFFDa"},                     // cut short; the next character survives
      {"\xC0\xAF", U"\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // The loop has no step of its own: decodeUtf8 moves pos forward. It must consume at least one
    // byte even on broken input, or this would never end.
    for (std::size_t pos = 0; pos < c.bytes.size();) decoded += decodeUtf8(c.bytes, pos);
    EXPECT_EQ(decoded, c.expected) << "for bytes of length " << c.bytes.size();
  }
}

}  // namespace
}  // namespace frontend
