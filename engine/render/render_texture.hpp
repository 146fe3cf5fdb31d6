#pragma once
// An off-screen picture by id: a camera draws into it and raw images on the canvas show it.
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

namespace engine {

class RenderTexture : public ConfigRecord {
 public:
  int width = 256;  // pixels
  int height = 256;

  static constexpr auto fields() {
    return std::tuple{field("width", &RenderTexture::width),
                      field("height", &RenderTexture::height)};
  }
};

}  // namespace engine
