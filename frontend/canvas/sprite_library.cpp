/*
 * Resolves sprite ids to the look that Painter draws, loading an id at its first request and
 * keeping the result. Failures are kept too, so a missing sprite or an unreadable picture is
 * logged once and not tried again. An entry without a picture still carries a colour, and a letter
 * if there is one, for the tile drawn instead.
 */
#include "frontend/canvas/sprite_library.hpp"

#include <stb/stb_image.h>

#include "engine/content/content_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/text/utf8.hpp"

namespace frontend {

SpriteLibrary::SpriteLibrary(const engine::ContentLibrary& content,
                             std::filesystem::path contentDir)
    : content_(&content), contentDir_(std::move(contentDir)) {}

const SpriteLook& SpriteLibrary::look(std::string_view id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) it = entries_.emplace(std::string(id), load(id)).first;
  Entry& entry = it->second;
  // Fixed up here because the letter's storage is only settled once the entry sits in the map.
  entry.look.picture = entry.picture ? &entry.picture : nullptr;
  entry.look.letter = entry.letter;
  return entry.look;
}

SpriteLibrary::Entry SpriteLibrary::load(std::string_view id) const {
  Entry entry;
  const auto* sprite = content_->record<engine::Sprite>(id);
  if (sprite == nullptr) {
    engine::log::warn("No sprite '{}'; drawing a lettered tile", id);
    entry.look.color = colorForId(id);
    if (!id.empty()) {
      std::size_t end = 0;
      // `end` marks where the first character stops, so a letter of several bytes is taken whole.
      decodeUtf8(id, end);
      entry.letter = std::string(id.substr(0, end));
    }
    return entry;
  }
  entry.look.color = sprite->color;
  entry.letter = sprite->letter;
  if (!sprite->hasImage()) return entry;
  const std::filesystem::path file = contentDir_ / sprite->path;
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` only reports what the file had.
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    engine::log::warn("The picture {} of sprite '{}' cannot be read: {}", file.string(), id,
                      stbi_failure_reason());
    return entry;
  }
  entry.picture = Texture::rgba(width, height, pixels);
  stbi_image_free(pixels);
  return entry;
}

glm::vec4 colorForId(std::string_view id) {
  // This is 32-bit FNV-1a, which relies on unsigned overflow wrapping. An id gets the same colour
  // on every run.
  std::uint32_t h = 2166136261u;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const auto channel = [&](int shift) {
    // A byte of 0 gives 0.35 and 255 gives 0.85, which keeps the tiles away from black and from
    // white.
    return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xFF) / 255.0f;
  };
  return {channel(0), channel(8), channel(16), 1.0f};
}

}  // namespace frontend
