/*
 * Loads a screenshot into packed RGB bytes and compares such pictures pixel by pixel. load() gives
 * an empty picture on failure, so callers check the size or the counts they get. Rows run from the
 * top, while the areas given to difference() have y up.
 */
#include "gui/support/picture.hpp"

#include <stb/stb_image.h>

#include <cstdlib>
#include <set>

namespace frontend::testing {

Picture Picture::load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
  if (data == nullptr) return {};
  p.rgb.assign(data, data + static_cast<std::size_t>(p.width * p.height * 3));
  stbi_image_free(data);
  return p;
}

glm::ivec3 Picture::at(int x, int y) const {
  const auto i = static_cast<std::size_t>((y * width + x) * 3);
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::size_t Picture::distinctColours() const {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    colours.insert(static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
  }
  return colours.size();
}

Difference difference(const Picture& a, const Picture& b, const std::vector<engine::Rect>& areas) {
  Difference d;
  // Pictures of unequal size count 0 differences, so 0 does not prove them equal.
  if (a.width != b.width || a.height != b.height) return d;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      ++d.total;
      // The pixel's centre with y up: in a picture 480 high, row 0 is y = 479.5 and row 479 is
      // 0.5.
      const glm::vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(a.height - y) - 0.5f};
      for (const engine::Rect& r : areas) {
        if (r.contains(point)) {
          ++d.inside;
          // A pixel in two overlapping areas counts once, so `inside` cannot exceed `total`.
          break;
        }
      }
    }
  }
  return d;
}

std::filesystem::path outputFolder() {
  const char* configured = std::getenv("ISLAND_GUI_OUTPUT");
  std::filesystem::path folder = configured != nullptr && *configured != '\0'
                                     ? std::filesystem::path(configured)
                                     : std::filesystem::temp_directory_path() / "island-gui";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace frontend::testing
