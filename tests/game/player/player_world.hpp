#pragma once
// A hand-built world for the hero's pieces: its own save folder, an analytics recorder, and
// outfit configurations made in code. Starts go through the real creation and frame order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/unit_world.hpp"
#include "engine/core/runtime.hpp"
#include "engine/services/analytics.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/player/ui_improve_config_so.hpp"
#include "game/run_state.hpp"

namespace player_test_support {

struct Entry {
  TypeImprove kind;
  float baseAmount;
  float improveAmount;
};

// An outfit configuration with its improvement kinds; owns both.
class OutfitRecipe {
 public:
  OutfitRecipe(TypeOutfit outfit, TypeWeapon weapon, std::vector<Entry> entries) {
    config.typeofOutfit = outfit;
    config.typeofWeapon = weapon;
    for (const Entry& entry : entries) {
      auto improve = std::make_unique<UIImproveConfigSO>();
      improve->typeofImprove = entry.kind;
      improve->improveAmount = entry.improveAmount;
      config.improves.push_back({entry.baseAmount, improve.get()});
      improves_.push_back(std::move(improve));
    }
  }
  OutfitRecipe(const OutfitRecipe&) = delete;
  OutfitRecipe& operator=(const OutfitRecipe&) = delete;

  OutfitConfigSO config;

 private:
  std::vector<std::unique_ptr<UIImproveConfigSO>> improves_;
};

class PlayerWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  PlayerWorldTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("island-player-" + std::to_string(std::random_device{}()))) {
    SaveDataManagar::UseDataPath(folder_);
    ResetRunState();
    engine::Services services;
    services.analytics = &analytics;
    runtime_.emplace(source_, services);
  }

  void TearDown() override {
    runtime_.reset();
    ResetRunState();
    std::filesystem::remove_all(folder_);
  }

  engine::World& startWorld(unit_test_support::HandBuiltWorld::Builder build) {
    source_.setBuilder(std::move(build));
    runtime_->loadWorld(std::string(unit_test_support::HandBuiltWorld::kName));
    runtime_->frame(kFrame);
    return *runtime_->world();
  }

  // A world of the same build started again, as a relaunch does: the swap ends one frame, the
  // next runs the start hooks.
  void restartWorld() {
    runtime_->loadWorld(std::string(unit_test_support::HandBuiltWorld::kName));
    runtime_->frame(kFrame);
    runtime_->frame(kFrame);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(kFrame);
  }
  void seconds(float time) {
    for (float t = 0.0f; t < time - 1e-4f; t += kFrame) runtime_->frame(kFrame);
  }

  engine::World& world() { return *runtime_->world(); }

  template <class T>
  static std::optional<T> saved(const std::string& key) {
    if (!SaveDataManagar::CheckData(key)) return std::nullopt;
    return SaveDataManagar::Load<T>(key);
  }

  engine::MemoryAnalytics analytics;

 private:
  unit_test_support::QuietLog quiet_;
  std::filesystem::path folder_;
  unit_test_support::HandBuiltWorld source_;
  std::optional<engine::Runtime> runtime_;
};

}  // namespace player_test_support
