// Batching: instances of one mesh make one instanced draw whatever their colours; water is split
// by material because its colours are uniforms; passes come in drawing order.
#include "frontend/render/instance_batcher.hpp"

#include <gtest/gtest.h>

#include "engine/render/material_instance.hpp"

namespace frontend {
namespace {

// The x position doubles as a label, so a test can tell which instance it finds after the build.
// Column 3 of the matrix holds the translation.
InstanceData at(float x, glm::vec4 color = glm::vec4(1.0f)) {
  InstanceData d;
  d.model[3] = glm::vec4(x, 0.0f, 0.0f, 1.0f);
  d.color = color;
  return d;
}

class BatcherTest : public ::testing::Test {
 protected:
  // The two materials differ only by address here, which is enough to show whether batches are
  // split by it.
  engine::MaterialInstance red{nullptr};
  engine::MaterialInstance blue{nullptr};
  InstanceBatcher batcher;
};

TEST_F(BatcherTest, TwoThousandObjectsOfOneMeshMakeOneDraw) {
  for (int i = 0; i < 2000; ++i) {
    // The materials alternate, so a split by material would give two batches, or 2000 if it
    // followed the order of adding.
    batcher.add(DrawPass::opaque, 3, i % 2 ? &red : &blue, at(static_cast<float>(i)));
  }
  batcher.build();
  ASSERT_EQ(batcher.batches().size(), 1u);
  EXPECT_EQ(batcher.batches()[0].instanceCount, 2000u);
  EXPECT_EQ(batcher.batches()[0].mesh, 3u);
  EXPECT_EQ(batcher.instances().size(), 2000u);
}

TEST_F(BatcherTest, MeshesInterleavedSplitIntoOneBatchEachKeepingTheirOrder) {
  for (int i = 0; i < 6; ++i) {
    // Mesh 0 gets x = 0, 2, 4 and mesh 1 gets 1, 3, 5, so an instance's parity tells which batch
    // it belongs to.
    batcher.add(DrawPass::opaque, static_cast<std::uint32_t>(i % 2), &red,
                at(static_cast<float>(i)));
  }
  batcher.build();
  ASSERT_EQ(batcher.batches().size(), 2u);
  for (const DrawBatch& b : batcher.batches()) {
    EXPECT_EQ(b.instanceCount, 3u);
    // Starts below the smallest x, so that the instance at 0 passes the strict comparison.
    float previous = -1.0f;
    for (std::uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
      const InstanceData& d = batcher.instances()[i];
      EXPECT_EQ(static_cast<int>(d.model[3].x) % 2, static_cast<int>(b.mesh));
      EXPECT_GT(d.model[3].x, previous) << "instances keep the order they were added in";
      previous = d.model[3].x;
    }
  }
}

TEST_F(BatcherTest, InstancesCarryTheirOwnColour) {
  batcher.add(DrawPass::opaque, 0, &red, at(0.0f, {1, 0, 0, 1}));
  batcher.add(DrawPass::opaque, 0, &blue, at(1.0f, {0, 0, 1, 1}));
  batcher.build();
  ASSERT_EQ(batcher.batches().size(), 1u);
  EXPECT_EQ(batcher.instances()[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(batcher.instances()[1].color, glm::vec4(0, 0, 1, 1));
}

// Added out of drawing order on purpose. Five instances make four batches: one opaque, water in
// red with two (x = 1 and 4), water in blue with one, and one transparent.
TEST_F(BatcherTest, WaterSplitsByMaterialAndPassesComeOpaqueWaterTransparent) {
  batcher.add(DrawPass::transparent, 0, &red, at(0.0f));
  batcher.add(DrawPass::water, 0, &red, at(1.0f));
  batcher.add(DrawPass::water, 0, &blue, at(2.0f));
  batcher.add(DrawPass::opaque, 0, &red, at(3.0f));
  batcher.add(DrawPass::water, 0, &red, at(4.0f));
  batcher.build();
  const auto& b = batcher.batches();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].pass, DrawPass::opaque);
  EXPECT_EQ(b[1].pass, DrawPass::water);
  EXPECT_EQ(b[2].pass, DrawPass::water);
  EXPECT_NE(b[1].material, b[2].material);
  // Only the sum is checked, as the order of the two water materials is left open.
  EXPECT_EQ(b[1].instanceCount + b[2].instanceCount, 3u);
  EXPECT_EQ(b[3].pass, DrawPass::transparent);
  EXPECT_EQ(b[0].material, nullptr) << "plain passes do not key on the material";
}

TEST_F(BatcherTest, ClearStartsTheNextFrameEmpty) {
  batcher.add(DrawPass::opaque, 0, &red, at(0.0f));
  batcher.build();
  batcher.clear();
  // Building again after the clear shows that the queued instances are gone too; had they stayed,
  // the batch would come back.
  batcher.build();
  EXPECT_TRUE(batcher.batches().empty());
  EXPECT_EQ(batcher.instanceCount(), 0u);
}

}  // namespace
}  // namespace frontend
