#pragma once
// A pooled rare crystal as its pool sees it: its colour and where its jump lands.
// The rest of the crystal (its move, visual, pickup and drop) comes with its own work.
#include <glm/vec3.hpp>
#include <tuple>

#include "game/core/enums.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/units/main.hpp"

class RareCrystalMain : public BaseUnitComponent::Main {
 public:
  struct Data {
    TypeRareCrystal typeofRareCrystal = TypeRareCrystal::Nothing;
  };

  const RareCrystalConfigSO* rareCrystalConfigSO() const { return rareCrystalConfigSO_; }
  Data data;

  // Where the next jump lands; the move component reads it.
  virtual void UpdateJumpToTarget(const glm::vec3& jumpPointTarget) {
    jumpPointTarget_ = jumpPointTarget;
  }
  const glm::vec3& jumpPointTarget() const { return jumpPointTarget_; }

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("rareCrystalConfigSO", &RareCrystalMain::rareCrystalConfigSO_)});
  }

 protected:
  void onCreate() override {
    BaseUnitComponent::Main::onCreate();
    setBaseUnitConfigSO(rareCrystalConfigSO_);
    if (rareCrystalConfigSO_ != nullptr)
      data.typeofRareCrystal = rareCrystalConfigSO_->typeofRareCrystal;
  }

 private:
  const RareCrystalConfigSO* rareCrystalConfigSO_ = nullptr;
  glm::vec3 jumpPointTarget_{0.0f};
};
