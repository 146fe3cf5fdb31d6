#pragma once
// A render texture shown in an element's rectangle, such as a model drawn by its own camera.
#include <string>
#include <tuple>

#include "engine/ui/graphic.hpp"

namespace engine {

class RawImage : public Graphic {
 public:
  // The render texture's asset id.
  const std::string& texture() const { return texture_; }
  void setTexture(std::string texture) { texture_ = std::move(texture); }

  static constexpr auto fields() {
    return std::tuple_cat(Graphic::fields(), std::tuple{field("texture", &RawImage::texture_)});
  }

 private:
  std::string texture_;
};

}  // namespace engine
