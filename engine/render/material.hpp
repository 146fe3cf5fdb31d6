#pragma once
// A material by id: the main colour a mesh is drawn with and the named colours of special shaders
// (water: "_BaseColor", "_ShallowColor", "_HorizonColor"). Renderers never change the record; they
// draw through a MaterialInstance made from it.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/named_colors.hpp"

namespace engine {

class Material : public ConfigRecord {
 public:
  glm::vec4 color{1.0f};
  NamedColors colors;

  static constexpr auto fields() {
    return std::tuple{field("color", &Material::color), field("colors", &Material::colors)};
  }
};

}  // namespace engine
