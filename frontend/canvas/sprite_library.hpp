#pragma once
// Sprites by id as the canvas and world sprites draw them. A sprite with a PNG shows the picture;
// one without (or whose PNG will not load, or an id no record has) shows the drawn fallback: a
// rounded tile of its colour with its letter, so an icon is never blank. Pictures load on first
// use and stay for the life of the library.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "frontend/gl/texture.hpp"

namespace engine {
class ContentLibrary;
}

namespace frontend {

struct SpriteLook {
  const Texture* picture = nullptr;  // null: draw the fallback tile
  glm::vec4 color{1.0f};             // the fallback tile's colour
  std::string_view letter;           // the fallback tile's letter, may be empty
};

class SpriteLibrary {
 public:
  SpriteLibrary(const engine::ContentLibrary& content, std::filesystem::path contentDir);

  const SpriteLook& look(std::string_view id);

 private:
  struct Entry {
    Texture picture;
    std::string letter;
    SpriteLook look;
  };
  Entry load(std::string_view id) const;

  const engine::ContentLibrary* content_;
  std::filesystem::path contentDir_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// A fallback colour for ids without a record: stable per id, never too dark to read a letter on.
glm::vec4 colorForId(std::string_view id);

}  // namespace frontend
