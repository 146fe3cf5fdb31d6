#pragma once
// A ribbon left behind by a moving entity (a sword swing). Switched with the component's enabled
// flag; the front end keeps the positions it has passed through.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class TrailRenderer : public Component {
 public:
  // Seconds a point of the ribbon stays visible.
  float trailTime() const { return time_; }
  void setTrailTime(float seconds) { time_ = seconds; }
  float width() const { return width_; }
  void setWidth(float width) { width_ = width; }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }

  static constexpr auto fields() {
    return std::tuple{field("time", &TrailRenderer::time_), field("width", &TrailRenderer::width_),
                      field("color", &TrailRenderer::color_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float time_ = 0.5f;
  float width_ = 0.2f;  // world units
  glm::vec4 color_{1.0f};
};

}  // namespace engine
