// The glyph atlas renders each glyph once into its page and reports what the GPU copy is missing.
#include "frontend/text/glyph_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace frontend {
namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can count on at least
  // one font.
  void SetUp() override { ASSERT_FALSE(fonts.empty()); }
  FontSet fonts = loadDefaultFonts();
};

TEST_F(GlyphAtlasTest, RendersAGlyphOnceAndMarksItsRowsForUpload) {
  GlyphAtlas atlas(fonts, 512, 512);
  const AtlasGlyph first = atlas.glyph(fonts.find(U'A'));
  ASSERT_TRUE(first.visible());
  EXPECT_TRUE(atlas.dirty());
  // Texture coordinates are fractions of the 512 pixel page: x and y give the cell's near corner,
  // z and w its far one. Adding a half before the cast rounds to the nearest pixel instead of
  // cutting off.
  const int top = static_cast<int>(first.uv.y * 512.0f + 0.5f);
  const int bottom = static_cast<int>(first.uv.w * 512.0f + 0.5f);
  // The marked rows must cover the whole cell, or part of the glyph would be left out of the
  // upload.
  EXPECT_LE(atlas.dirtyMinRow(), top);
  EXPECT_GE(atlas.dirtyMaxRow(), bottom);
  // The outline value is crossed inside the glyph's cell: there is ink and there is background.
  int inside = 0;
  int outside = 0;
  const int left = static_cast<int>(first.uv.x * 512.0f + 0.5f);
  const int right = static_cast<int>(first.uv.z * 512.0f + 0.5f);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const auto v = atlas.pixels()[static_cast<std::size_t>(y * 512 + x)];
      (v >= GlyphAtlas::kEdgeValue ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);

  // Plays the part of a finished upload; without it the mark from the first rendering would hide
  // whether the second request rendered anything.
  atlas.clearDirty();
  const AtlasGlyph again = atlas.glyph(fonts.find(U'A'));
  EXPECT_EQ(again.uv, first.uv);
  EXPECT_FALSE(atlas.dirty()) << "a glyph already in the page is not rendered again";
  EXPECT_EQ(atlas.glyphCount(), 1u);
}

TEST_F(GlyphAtlasTest, SpacesAreBlankAndChineseGlyphsComeFromTheFallbackFace) {
  GlyphAtlas atlas(fonts, 512, 512);
  EXPECT_FALSE(atlas.glyph(fonts.find(U' ')).visible());
  const GlyphRef wood = fonts.find(U'木');
  EXPECT_EQ(wood.face, 1);
  const AtlasGlyph glyph = atlas.glyph(wood);
  EXPECT_TRUE(glyph.visible());
  EXPECT_GT(glyph.size.x, GlyphAtlas::kBaseSize * 0.5f);
}

TEST_F(GlyphAtlasTest, AFullPageLeavesFurtherGlyphsBlankAndKeepsThoseItHas) {
  // A page this small runs out within the letters below. Which of them end up blank is left open,
  // only that some do.
  GlyphAtlas atlas(fonts, 64, 64);
  const AtlasGlyph kept = atlas.glyph(fonts.find(U'M'));
  ASSERT_TRUE(kept.visible());
  int blank = 0;
  for (char32_t c : std::u32string(U"WQBDOGHKNRSUVXZ"))
    blank += atlas.glyph(fonts.find(c)).visible() ? 0 : 1;
  EXPECT_GT(blank, 0);
  // Asked for again once the page is full, the first letter must still come from its old cell.
  EXPECT_EQ(atlas.glyph(fonts.find(U'M')).uv, kept.uv);
}

}  // namespace
}  // namespace frontend
