// Filled images: the covered share of the rectangle follows the fill amount, from the side or
// angle each method starts at.
#include "frontend/canvas/image_fill.hpp"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using engine::FillMethod;

const engine::Rect kRect{{10.0f, 20.0f}, {110.0f, 120.0f}};
constexpr float kArea = 100.0f * 100.0f;

struct FillCase {
  FillMethod method;
  float amount;
  float coveredShare;
};

class FillAmounts : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmounts, CoverTheirShareOfTheRectangle) {
  const FillCase& c = GetParam();
  const FillShape shape = fillShape(kRect, c.method, c.amount);
  EXPECT_NEAR(fillArea(shape) / kArea, c.coveredShare, 1e-4f);
  for (std::size_t i = 0; i < shape.triangleCount * 3; ++i) {
    const FillVertex& v = shape.vertices[i];
    EXPECT_TRUE(v.position.x >= kRect.min.x - 1e-3f && v.position.x <= kRect.max.x + 1e-3f);
    EXPECT_TRUE(v.position.y >= kRect.min.y - 1e-3f && v.position.y <= kRect.max.y + 1e-3f);
    // The picture is stretched over the whole rectangle, not squeezed into the filled part.
    EXPECT_NEAR(v.uv.x, (v.position.x - kRect.min.x) / 100.0f, 1e-4f);
    EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - kRect.min.y) / 100.0f, 1e-4f);
  }
}

// A square's area grows with the angle exactly at each eighth of a turn (its corners and edge
// middles).
INSTANTIATE_TEST_SUITE_P(Methods, FillAmounts,
                         ::testing::Values(FillCase{FillMethod::horizontal, 0.25f, 0.25f},
                                           FillCase{FillMethod::horizontal, 1.0f, 1.0f},
                                           FillCase{FillMethod::vertical, 0.6f, 0.6f},
                                           FillCase{FillMethod::radial, 0.125f, 0.125f},
                                           FillCase{FillMethod::radial, 0.25f, 0.25f},
                                           FillCase{FillMethod::radial, 0.625f, 0.625f},
                                           FillCase{FillMethod::radial, 1.0f, 1.0f},
                                           FillCase{FillMethod::radial, 0.0f, 0.0f},
                                           FillCase{FillMethod::vertical, 3.0f, 1.0f},
                                           FillCase{FillMethod::horizontal, -1.0f, 0.0f}));

TEST(ImageFill, HorizontalGrowsFromTheLeftAndVerticalFromTheBottom) {
  const FillShape h = fillShape(kRect, FillMethod::horizontal, 0.3f);
  const FillShape v = fillShape(kRect, FillMethod::vertical, 0.3f);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_LE(h.vertices[i].position.x, 40.0f + 1e-3f);
    EXPECT_LE(v.vertices[i].position.y, 50.0f + 1e-3f);
  }
}

TEST(ImageFill, RadialStartsAtTwelveAndTurnsClockwise) {
  // A quarter turn covers the top-right quarter of the rectangle only.
  const FillShape shape = fillShape(kRect, FillMethod::radial, 0.25f);
  ASSERT_GT(shape.triangleCount, 0u);
  for (std::size_t i = 0; i < shape.triangleCount * 3; ++i) {
    EXPECT_GE(shape.vertices[i].position.x, 60.0f - 1e-3f);
    EXPECT_GE(shape.vertices[i].position.y, 70.0f - 1e-3f);
  }
}

}  // namespace
}  // namespace frontend
