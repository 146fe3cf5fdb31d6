/*
 * Uploads 8-bit pixel arrays to OpenGL textures and computes a few small shapes on the CPU. The
 * shape makers pass a coverage function to one sampling loop, which turns it into alpha and hands
 * the pixels to the RGBA upload; the plain white texture skips that loop. The code needs a current
 * GL context, and uploads and row updates leave their texture bound to GL_TEXTURE_2D on the active
 * unit.
 */
#include "frontend/gl/texture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

namespace {

// Acts on whichever texture is bound. The minifying filter must be set because GL's default
// expects mipmaps, and only level 0 is uploaded here.
void setSampling(bool smooth) {
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// White pixels whose alpha is `coverage(x, y)` for pixel centres in [0, 1]^2.
template <class Coverage>
Texture maskTexture(int size, Coverage coverage) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
      // Only the alpha byte, the fourth of each pixel, is replaced; the 255 fill leaves the colour
      // white.
      pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
          static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return Texture::rgba(size, size, pixels.data());
}

}  // namespace

Texture Texture::rgba(int width, int height, const std::uint8_t* pixels, bool smooth) {
  Texture t;
  t.texture_ = makeTexture();
  t.width_ = width;
  t.height_ = height;
  glBindTexture(GL_TEXTURE_2D, t.name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  setSampling(smooth);
  return t;
}

Texture Texture::red(int width, int height, const std::uint8_t* pixels) {
  Texture t;
  t.texture_ = makeTexture();
  t.width_ = width;
  t.height_ = height;
  glBindTexture(GL_TEXTURE_2D, t.name());
  // GL pads rows to 4 bytes by default, so a 5-pixel red row would be read as 8 bytes and skew the
  // picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  setSampling(true);
  return t;
}

void Texture::updateRedRows(const std::uint8_t* pixels, int first, int last) {
  if (first >= last) return;
  glBindTexture(GL_TEXTURE_2D, name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The source pointer skips `first` full rows, since GL reads from the first row to be replaced.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, last - first, GL_RED, GL_UNSIGNED_BYTE,
                  pixels + static_cast<std::ptrdiff_t>(first) * width_);
}

Texture makeWhiteTexture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  return Texture::rgba(1, 1, white, false);
}

Texture makeSoftDiscTexture(int size) {
  return maskTexture(size, [](float u, float v) {
    const float r = 2.0f * std::hypot(u - 0.5f, v - 0.5f);
    // Opacity is 1 - r^3: 0.875 halfway out and 0 at the rim, with the corners clamped to 0.
    return 1.0f - std::pow(std::clamp(r, 0.0f, 1.0f), 3.0f);
  });
}

Texture makeRingTexture(int size) {
  const float pixel = 2.0f / static_cast<float>(size);
  return maskTexture(size, [pixel](float u, float v) {
    const float r = 2.0f * std::hypot(u - 0.5f, v - 0.5f);
    const float distance = std::abs(r - 0.92f);  // from the middle of the line
    // The line covers r from 0.86 to 0.98; alpha is 0.5 exactly on either edge and ramps over one
    // pixel.
    return (0.06f - distance) / pixel + 0.5f;
  });
}

Texture makeRoundedTileTexture(int size) {
  const float pixel = 1.0f / static_cast<float>(size);
  return maskTexture(size, [pixel](float u, float v) {
    constexpr float kRadius = 0.22f;
    // Both offsets are zero in the middle, so only the corners are measured from a rounding
    // centre.
    const float dx = std::max(std::abs(u - 0.5f) - (0.5f - kRadius), 0.0f);
    const float dy = std::max(std::abs(v - 0.5f) - (0.5f - kRadius), 0.0f);
    const float outside = std::hypot(dx, dy) - kRadius;
    return 0.5f - outside / pixel;
  });
}

}  // namespace frontend
