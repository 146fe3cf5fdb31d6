#pragma once
// A picture by id. The front end decodes the PNG; without one (or when it fails to load) it draws
// the fallback: a tile of `color` with `letter` on it, so every sprite shows something.
#include <string>
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

namespace engine {

class Sprite : public ConfigRecord {
 public:
  std::string path;  // PNG relative to the content folder; empty for a drawn sprite
  glm::vec4 color{1.0f};
  std::string letter;  // UTF-8, may be empty

  bool hasImage() const { return !path.empty(); }

  static constexpr auto fields() {
    return std::tuple{field("path", &Sprite::path), field("color", &Sprite::color),
                      field("letter", &Sprite::letter)};
  }
};

}  // namespace engine
