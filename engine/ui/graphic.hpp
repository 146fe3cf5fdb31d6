#pragma once
// Base of the elements that draw something: a colour with alpha, and whether the pointer can hit
// it. Only graphics take the pointer; buttons and toggles receive it through theirs.
#include <glm/vec4.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Graphic : public Component {
 public:
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  // Whether the element takes (and so blocks) pointer presses.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  static constexpr auto fields() {
    return std::tuple{field("color", &Graphic::color_),
                      field("raycastTarget", &Graphic::raycastTarget_)};
  }

 protected:
  Graphic() = default;

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
