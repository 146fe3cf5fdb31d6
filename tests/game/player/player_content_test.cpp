/*
 * Checks the shipped configuration of the hero, his outfits and the boost by loading it through
 * the real content library. Each test gets a temporary folder with copies of just the listed
 * records and templates, and calls load() before asking the library for anything. The checks then
 * follow the references between files: from template to component to configuration, and from
 * outfit to improvement entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/content/content_library.hpp"
#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/player/boost_config_so.hpp"
#include "game/player/boost_detect.hpp"
#include "game/player/boost_main.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/ui_improve_config_so.hpp"
#include "game/world/location_main.hpp"

namespace {

namespace fs = std::filesystem;

// Files are only copied from here; everything the tests write or delete lies in the temporary
// folder.
const fs::path kShippedContent = ISLAND_CONTENT_DIR;

// Each id is also the file name without its extension. A record that another listed one refers to
// has to be listed as well, since the library sees nothing but the copied files.
const char* const kRecords[] = {
    "Player",         "PlayerTutorial", "Boost_Power",      "Out_Sword",       "Out_Axe",
    "Out_Pick",       "Out_BodyArmor",  "Out_Helmet",       "Imp_DamageSword", "Imp_Critical",
    "Imp_DamageAxe",  "Imp_SpeedAxe",   "Imp_DamagePick",   "Imp_SpeedPick",   "Imp_Health",
    "Imp_Protection", "Imp_Vampirism",  "Imp_Regeneration", "Imp_SpeedSword",  "Imp_LifeOnHit"};
const char* const kTemplates[] = {"T_OutSword",     "T_OutAxe",    "T_OutPick",
                                  "T_OutBodyArmor", "T_OutHelmet", "T_Boost"};

// The hero's records and templates of the game's content, loaded on their own.
class PlayerContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() /
              ("island-player-content-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "templates");
    for (const char* id : kRecords) {
      // Throws if the source is missing, so a renamed or deleted record fails the test here,
      // before loading.
      fs::copy_file(kShippedContent / "config" / (std::string(id) + ".json"),
                    folder_ / "config" / (std::string(id) + ".json"));
    }
    for (const char* name : kTemplates) {
      fs::copy_file(kShippedContent / "templates" / (std::string(name) + ".json"),
                    folder_ / "templates" / (std::string(name) + ".json"));
    }
    // The record and component types used by the copied files are registered before the library is
    // built on this registry.
    types_.record<UIImproveConfigSO>();
    types_.record<OutfitConfigSO>();
    types_.record<PlayerConfigSO>();
    types_.record<BoostConfigSO>();
    types_.component<OutfitMain>();
    types_.component<BoostMain>();
    types_.component<BoostDetect>();
    types_.component<LocationMain>();
    engine::registerEngineTypes(types_);
    library_ = std::make_unique<engine::ContentLibrary>(types_);
  }
  void TearDown() override {
    // The library is released before its folder is deleted, so no file it might still hold open
    // gets in the way.
    library_.reset();
    fs::remove_all(folder_);
  }

  // Reports each problem as a non-fatal failure with its file and place, so one run lists them
  // all. A reported problem fails the test even if the library says that it loaded.
  bool load() {
    const bool loaded = library_->load(folder_);
    for (const auto& problem : library_->problems()) {
      ADD_FAILURE() << problem.file << ":" << problem.pointer << ": " << problem.message;
    }
    return loaded;
  }

  // Declared before library_ and so destroyed after it, which keeps the registry alive for as long
  // as the library built on it.
  engine::TypeRegistry types_;
  std::unique_ptr<engine::ContentLibrary> library_;

 private:
  fs::path folder_;
};

TEST_F(PlayerContentTest, EveryRecordAndTemplateLoadsWithItsReferences) {
  ASSERT_TRUE(load());
  // A non-fatal check, so every missing template is named in one run.
  for (const char* name : kTemplates) EXPECT_NE(library_->templateRoot(name), nullptr) << name;

  const auto* player = library_->record<PlayerConfigSO>("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->data.level, 1u);
  EXPECT_EQ(player->data.increaseExpirience, 100u);
  EXPECT_GE(player->data.lifeOnHit, 1u) << "0 targets per swing would hit nothing";
  EXPECT_FLOAT_EQ(library_->record<PlayerConfigSO>("PlayerTutorial")->cooldownAppearance, 20.0f);
  EXPECT_FLOAT_EQ(library_->record<BoostConfigSO>("Boost_Power")->multiplication, 2.0f);
}

// Save keys are the piece's kind and the improvement's kind: the three tools share "weapon".
TEST_F(PlayerContentTest, OutfitsHaveTwoEntriesAToolStartsWithDamageAndNoKeyRepeats) {
  ASSERT_TRUE(load());
  std::set<std::string> keys;
  for (const char* id : {"Out_Sword", "Out_Axe", "Out_Pick", "Out_BodyArmor", "Out_Helmet"}) {
    const auto* outfit = library_->record<OutfitConfigSO>(id);
    ASSERT_NE(outfit, nullptr) << id;
    ASSERT_EQ(outfit->improves.size(), 2u) << id;
    for (const auto& entry : outfit->improves) {
      ASSERT_NE(entry.data, nullptr) << id;
      // insert() reports false for a key already present. Two tools sharing an improvement kind
      // would both produce, say, "weapon_damageSword" and overwrite each other's save.
      EXPECT_TRUE(keys.insert(std::string(ToName(outfit->typeofOutfit)) + "_" +
                              std::string(ToName(entry.data->typeofImprove)))
                      .second)
          << id;
    }
    if (outfit->typeofOutfit == TypeOutfit::weapon) {
      const TypeImprove first = outfit->improves[0].data->typeofImprove;
      // Whatever is neither a sword nor an axe is expected to be a pick. The order of the entries
      // matters here: a tool with its damage in second place fails.
      const TypeImprove damage =
          outfit->typeofWeapon == TypeWeapon::sword ? TypeImprove::damageSword
          : outfit->typeofWeapon == TypeWeapon::axe ? TypeImprove::damageAxe
                                                    : TypeImprove::damagePick;
      EXPECT_EQ(first, damage) << id;
    } else {
      EXPECT_EQ(outfit->typeofWeapon, TypeWeapon::Nothing) << id;
    }
  }
  // Five pieces with two entries each give ten distinct keys.
  EXPECT_EQ(keys.size(), 10u);
}

TEST_F(PlayerContentTest, PieceTemplatesNameTheirOutfitAndThreeVariantsUnderTheRootModel) {
  ASSERT_TRUE(load());
  // Each template must point to its own configuration; a swapped reference would still load, so
  // the ids are compared below.
  const std::pair<const char*, const char*> pieces[] = {{"T_OutSword", "Out_Sword"},
                                                        {"T_OutAxe", "Out_Axe"},
                                                        {"T_OutPick", "Out_Pick"},
                                                        {"T_OutBodyArmor", "Out_BodyArmor"},
                                                        {"T_OutHelmet", "Out_Helmet"}};
  for (const auto& [name, config] : pieces) {
    const engine::Entity* root = library_->templateRoot(name);
    ASSERT_NE(root, nullptr) << name;
    const auto* piece = root->getComponent<OutfitMain>();
    ASSERT_NE(piece, nullptr) << name;
    ASSERT_NE(piece->outfitConfigSO(), nullptr) << name;
    EXPECT_EQ(piece->outfitConfigSO()->id(), config);
    // The only child is the root model, and its three children are the variants. An extra child at
    // either level would break this layout.
    ASSERT_EQ(root->childCount(), 1u) << name;
    const engine::Entity* model = root->child(0);
    ASSERT_EQ(model->childCount(), 3u) << name;
    // Variants are stored switched off, so that none is visible until the piece chooses one.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(model->child(i)->activeSelf()) << name;
  }
  const engine::Entity* boost = library_->templateRoot("T_Boost");
  ASSERT_NE(boost->getComponent<BoostMain>(), nullptr);
  EXPECT_EQ(boost->getComponent<BoostMain>()->boostConfigSO()->id(), "Boost_Power");
  // The order of the children is part of the check: the model comes at index 0 and the detector at
  // index 1.
  EXPECT_NE(boost->child(0)->getComponent<engine::MeshRenderer>(), nullptr) << "the model first";
  EXPECT_NE(boost->child(1)->getComponent<BoostDetect>(), nullptr);
}

}  // namespace
