#pragma once
// The colours a renderer draws with at run time: either the world's shared copy of a material
// record or one renderer's own copy. A plain value; copying it makes an independent material.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/material.hpp"
#include "engine/render/named_colors.hpp"

namespace engine {

class MaterialInstance {
 public:
  // A null record gives plain white with no named colours.
  explicit MaterialInstance(const Material* source = nullptr);

  // The record this material started from; null for the default material.
  const Material* source() const { return source_; }

  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }

  bool hasColor(std::string_view name) const { return colors_.contains(name); }
  glm::vec4 colorProperty(std::string_view name) const { return colors_.get(name); }
  void setColorProperty(std::string_view name, const glm::vec4& value) { colors_.set(name, value); }
  const NamedColors& colors() const { return colors_; }

 private:
  const Material* source_;
  glm::vec4 color_;
  NamedColors colors_;
};

}  // namespace engine
