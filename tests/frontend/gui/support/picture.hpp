#pragma once
// A screenshot read back from its PNG, with the checks the window tests make on it.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/rect.hpp"

namespace frontend::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // top row first

  static Picture load(const std::filesystem::path& file);  // empty when unreadable
  glm::ivec3 at(int x, int y) const;                       // y from the top
  std::size_t distinctColours() const;
};

// Pixels that differ between two pictures of one size; `inside` counts those in `area`
// (screen pixels, y up, as canvas rectangles are).
struct Difference {
  std::size_t total = 0;
  std::size_t inside = 0;
};
Difference difference(const Picture& a, const Picture& b, const std::vector<engine::Rect>& areas);

// A folder for the test's pictures, kept after the run for a person to look at.
std::filesystem::path outputFolder();

}  // namespace frontend::testing
