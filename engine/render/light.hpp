#pragma once
// The world's directional light, shining along its entity's forward. It is on while live: switch
// it with the entity's activation or the component's enabled flag.
#include <tuple>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Light : public Component {
 public:
  bool isOn() const { return isActiveAndEnabled(); }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void setIntensity(float intensity) { intensity_ = intensity; }
  glm::vec3 direction() const;

  static constexpr auto fields() {
    return std::tuple{field("color", &Light::color_), field("intensity", &Light::intensity_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  glm::vec4 color_{1.0f};
  float intensity_ = 1.0f;
};

}  // namespace engine
