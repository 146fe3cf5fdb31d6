// The authored layer contact matrix: reading it, and what it says about pairs of layers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/codec.hpp"
#include "engine/content/pending_reference.hpp"
#include "engine/physics/layer_contact_matrix.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LayerContactMatrixTest, ReadsPairsAndReportsLayersThatDoNotExist) {
  LayerContactMatrix matrix;
  std::vector<std::string> problems;
  ReadContext context;
  std::vector<PendingReference> references;  // as for authored content: lists are read in place
  context.references = &references;
  context.report = [&](std::string_view pointer, std::string_view message) {
    problems.push_back(std::string(pointer) + ": " + std::string(message));
  };
  // The three pairs are a plain one, one whose second layer lies past 31, and a layer paired with
  // itself.
  fromJson(Json::parse(R"({"ignoredPairs": [[3, 12], [9, 40], [9, 9]]})"), matrix, context);

  EXPECT_THAT(problems, ElementsAre("/ignoredPairs/1/1: layer 40 does not exist; layer indexes "
                                    "run from 0 to 31"));
  // The bad pair is reported but stays in the list, so interacts() and rows() have to cope with
  // layers outside 0 to 31.
  ASSERT_EQ(matrix.ignoredPairs.size(), 3u);
  EXPECT_FALSE(matrix.interacts(3, 12));
  EXPECT_FALSE(matrix.interacts(12, 3)) << "pairs work both ways";
  EXPECT_FALSE(matrix.interacts(9, 9));
  EXPECT_TRUE(matrix.interacts(9, 3));
  EXPECT_TRUE(matrix.interacts(3, 3));
  EXPECT_TRUE(matrix.interacts(9, 40)) << "layers outside 0 to 31 interact with everything";

  // A row is the mask of layers its layer still touches, so 3 with 12 clears one bit in each of
  // two rows. Row 9 lacks just bit 9: had 40 wrapped to 40 - 32 = 8, bit 8 would be gone too.
  const auto rows = matrix.rows();
  EXPECT_EQ(rows[3], ~layerBit(12));
  EXPECT_EQ(rows[12], ~layerBit(3));
  EXPECT_EQ(rows[9], ~layerBit(9)) << "the pair with a bad layer counts for nothing";
}

}  // namespace
}  // namespace engine
