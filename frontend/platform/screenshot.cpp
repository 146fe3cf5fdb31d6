/*
 * Copies the default framebuffer into a tightly packed, opaque RGBA array with the top row first,
 * and encodes an array of that shape as a PNG file.
 */
#include "frontend/platform/screenshot.hpp"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace frontend {

std::vector<std::uint8_t> readFramebuffer(glm::ivec2 size) {
  const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // An alignment of 8 left by other code would pad a 3-pixel row from 12 bytes to 16 and write
  // past the array.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom-up; pictures are stored top row first.
  for (int y = 0; y < size.y / 2; ++y) {
    // With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
    auto top = pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
    auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * rowBytes);
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(rowBytes), bottom);
  }
  // The window has no use for alpha; a picture viewer would show it as holes.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

bool writePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba, std::string& error) {
  // The encoder is given no length and reads width * height * 4 bytes, so a shorter array must be
  // refused here.
  if (rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
    error = "the picture has the wrong number of pixels";
    return false;
  }
  if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace frontend
