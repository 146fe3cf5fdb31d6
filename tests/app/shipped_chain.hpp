#pragma once
// The shipped open world with the whole location chain open from saves, as a player who opened
// every location finds it on a later launch: the harbour first, then each location in the order
// they open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "app/game_app.hpp"
#include "engine/core/world.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/run_state.hpp"
#include "game/world/location_data.hpp"
#include "game/world/location_main.hpp"

namespace island::shipped_chain {

constexpr float kFrame = 1.0f / 60.0f;
inline const char* const kOpenedLocations[] = {"Forest", "Quarry", "Swamp", "Coast", "Castle"};
constexpr std::size_t kChainLength = 6;  // the harbour and five locations

inline bool within(const engine::Entity& entity, const engine::Entity& root) {
  for (const engine::Entity* at = &entity; at != nullptr; at = at->parent()) {
    if (at == &root) return true;
  }
  return false;
}

class ShippedChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    launch(/*writeProgress=*/true);
  }
  void TearDown() override {
    app_.reset();
    ResetRunState();
  }

  // Starts the game on the data folder, first writing the chain's records when asked; returns
  // once the chain has been rebuilt.
  void launch(bool writeProgress) {
    app_.reset();
    AppSettings settings;
    settings.contentDir = ISLAND_CONTENT_DIR;
    settings.dataDir = root_.path() / "data";
    settings.startWorld = "Island";
    app_ = std::make_unique<GameApp>(settings);
    ASSERT_TRUE(app_->loadContent());
    if (writeProgress) {
      LevelManager::Data progress;
      progress.isTutorial = true;
      progress.levelNumber = 5;
      SaveDataManagar::Save(LevelManager::_keySaveData, progress);
      Location::Data opened;
      opened.typeState = TypeState::idle;
      opened.enabled = true;
      for (const char* name : kOpenedLocations) SaveDataManagar::Save(name, opened);
      SaveDataManagar::Flush();
    }
    app_->start();
    // The chain rebuilds by replaying each opening in turn.
    for (int i = 0; i < 60 * 30 && chain().size() < kChainLength; ++i) app_->frame(kFrame);
    ASSERT_EQ(chain().size(), kChainLength);
  }

  engine::World& world() const { return *app_->world(); }
  void seconds(float time) { app_->runFrames(static_cast<int>(time / kFrame + 0.5f), kFrame); }

  std::vector<const LocationMain*> chain() const {
    if (app_->world() == nullptr) return {};  // the open world loads on a later frame
    const auto all = app_->world()->findAll<LocationMain>(true);
    const LocationMain* first = nullptr;
    for (const LocationMain* candidate : all) {
      bool isSomeonesNext = false;
      for (const LocationMain* other : all)
        isSomeonesNext |= other->nextLocationMain() == candidate;
      if (!isSomeonesNext) first = candidate;
    }
    std::vector<const LocationMain*> ordered;
    for (const LocationMain* at = first; at != nullptr && ordered.size() <= all.size();
         at = at->nextLocationMain()) {
      ordered.push_back(at);
    }
    return ordered;
  }

  // The place in the chain of the deepest location holding the entity (0: the harbour).
  static std::size_t placeOf(const engine::Entity& entity,
                             const std::vector<const LocationMain*>& locations) {
    std::size_t place = 0;
    for (std::size_t i = 1; i < locations.size(); ++i) {
      if (within(entity, locations[i]->entity())) place = i;
    }
    return place;
  }

  std::unique_ptr<GameApp> app_;

 private:
  engine::test_support::TempFolder root_;
  engine::test_support::LogCapture log_;
};

}  // namespace island::shipped_chain
