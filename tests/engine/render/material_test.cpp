// Materials: the world's shared copy of a record, a renderer's own copy, and named colours as
// authored.
#include "engine/render/material.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material_instance.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_state.hpp"

namespace engine {
namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const glm::vec4 kSand{0.9f, 0.8f, 0.5f, 1.0f};
// The codec test compares this exactly with the colour it reads from [0, 0.2, 0.4, 1], so the two
// must change together.
const glm::vec4 kDeep{0.0f, 0.2f, 0.4f, 1.0f};

class MaterialTest : public ::testing::Test {
 protected:
  // Both renderers are given the address of one record, which is what makes them share a copy in
  // the tests below.
  MaterialTest() {
    record.color = kSand;
    record.colors.set("_BaseColor", kDeep);
    hero = &world.createEntity("Hero").addComponent<MeshRenderer>();
    twin = &world.createEntity("Twin").addComponent<MeshRenderer>();
    hero->setMaterial(&record);
    twin->setMaterial(&record);
    world.start();
  }

  // Members are destroyed in reverse order, so the record and the clock outlive the world and the
  // renderers that were given them.
  Material record;
  Time time;
  World world{time, "Bay"};
  MeshRenderer* hero = nullptr;
  MeshRenderer* twin = nullptr;
};

TEST_F(MaterialTest, RenderersNamingOneRecordShareOneWorldCopyThatNeverWritesTheRecord) {
  EXPECT_EQ(&hero->material(), &twin->material());
  EXPECT_EQ(hero->material().source(), &record);

  twin->material().setColorProperty("_BaseColor", kBlue);

  EXPECT_EQ(hero->material().colorProperty("_BaseColor"), kBlue) << "the water is one surface";
  EXPECT_EQ(record.colors.get("_BaseColor"), kDeep) << "records stay as authored";
  // This world is made after the write above, so reading kDeep here shows that its copy came from
  // the record and not from the first world's kBlue.
  Time otherTime;
  World next(otherTime, "Next");
  EXPECT_EQ(next.system<RenderState>().sharedMaterial(&record).colorProperty("_BaseColor"), kDeep)
      << "another world starts from the record";
}

TEST_F(MaterialTest, AnInstanceIsCopiedOnFirstCallAndChangesOnlyItsRenderer) {
  twin->material().setColor(kBlue);  // before the copy: the copy starts from this
  MaterialInstance& own = hero->instanceMaterial();
  EXPECT_EQ(&hero->instanceMaterial(), &own) << "one copy per renderer";
  EXPECT_EQ(own.color(), kBlue);
  EXPECT_EQ(own.colorProperty("_BaseColor"), kDeep);

  // From here the two copies are changed in different places: the plain colour on the hero's own,
  // the named one on the shared one. Each must keep its old value where the other was written.
  own.setColor(kRed);
  twin->material().setColorProperty("_BaseColor", kSand);

  EXPECT_EQ(&hero->drawnMaterial(), &own);
  EXPECT_EQ(twin->drawnMaterial().color(), kBlue) << "the flash stays on the hero";
  EXPECT_EQ(hero->material().color(), kBlue) << "the shared copy is untouched";
  EXPECT_EQ(own.colorProperty("_BaseColor"), kDeep) << "later shared changes skip the copy";
  EXPECT_FALSE(twin->hasInstanceMaterial());
}

TEST_F(MaterialTest, NamingAnotherRecordDropsTheOwnCopy) {
  hero->instanceMaterial().setColor(kRed);
  Material other;
  other.color = kBlue;

  hero->setMaterial(&other);

  // Had the old copy survived, the drawn colour would still be kRed; the new record's kBlue shows
  // that drawing went back to the shared copy.
  EXPECT_FALSE(hero->hasInstanceMaterial());
  EXPECT_EQ(hero->drawnMaterial().color(), kBlue);
}

TEST_F(MaterialTest, ARendererWithoutARecordDrawsPlainWhiteWithNoNamedColours) {
  MeshRenderer& bare = world.createEntity("Bare").addComponent<MeshRenderer>();
  EXPECT_EQ(bare.drawnMaterial().color(), glm::vec4(1.0f));
  EXPECT_FALSE(bare.drawnMaterial().hasColor("_BaseColor"));
  // A name that isn't set reads as all zeros, the same as an authored transparent black, so
  // hasColor is what tells the two apart.
  EXPECT_EQ(bare.drawnMaterial().colorProperty("_BaseColor"), glm::vec4(0.0f));
}

TEST(NamedColorsCodec, KeepsGoodEntriesReportsBadOnesAndWritesBackWhatItRead) {
  const Json authored = Json::parse(R"({"color": [1, 1, 1, 0.5],
      "colors": {"_BaseColor": [0, 0.2, 0.4, 1], "_ShallowColor": [0, 1], "_HorizonColor": "blue"}})");
  std::vector<std::string> problems;
  ReadContext context;
  context.report = [&](std::string_view pointer, std::string_view message) {
    problems.push_back(std::string(pointer) + ": " + std::string(message));
  };
  Material material;

  // Two numbers are too few for a colour and a string is no colour at all, so both entries are
  // reported by path and left out, while _BaseColor and the plain colour still load. The expected
  // reports follow authored order; sorted by name, _HorizonColor would come first.
  fromJson(authored, material, context);

  EXPECT_EQ(material.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  EXPECT_EQ(material.colors.get("_BaseColor"), kDeep);
  EXPECT_EQ(material.colors.size(), 1u);
  EXPECT_THAT(problems, ::testing::ElementsAre(::testing::StartsWith("/colors/_ShallowColor: "),
                                               ::testing::StartsWith("/colors/_HorizonColor: ")));
  Material reread;
  ReadContext quiet;
  fromJson(toJson(material), reread, quiet);
  EXPECT_EQ(reread.colors, material.colors);
}

}  // namespace
}  // namespace engine
