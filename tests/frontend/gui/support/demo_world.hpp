#pragma once
// Worlds built in code from engine components only, for drawing tests and measurements: "Demo" is
// a small island with water, fog, a light, smoke, world-space bars and a screen canvas with text,
// an icon without a picture, a filled bar and a joystick; "Stress" is the same with a forest of
// `stressRenderers` mesh renderers.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/render/material.hpp"

namespace frontend::testing {

class DemoWorldSource : public engine::WorldSource {
 public:
  explicit DemoWorldSource(int stressRenderers = 2000);

  bool has(std::string_view name) const override;
  void build(std::string_view name, engine::World& world) override;

  // The texts the screen canvas shows.
  static constexpr std::string_view kTitle = "Island 岛屿";
  static constexpr std::string_view kButton = "Build";

 private:
  engine::Material& material(glm::vec4 color);
  void buildScene(engine::World& world);
  void buildForest(engine::World& world);
  void buildCanvas(engine::World& world);

  int stressRenderers_;
  std::vector<std::unique_ptr<engine::Material>> materials_;
  engine::Material water_;
};

}  // namespace frontend::testing
