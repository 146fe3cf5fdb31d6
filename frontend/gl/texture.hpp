#pragma once
// A 2D texture with its size. Pictures are uploaded top row first, so v = 0 is their top edge.
#include <epoxy/gl.h>

#include <cstdint>

#include "frontend/gl/gl_handles.hpp"

namespace frontend {

class Texture {
 public:
  Texture() = default;
  // 8-bit RGBA, `width * height * 4` bytes.
  static Texture rgba(int width, int height, const std::uint8_t* pixels, bool smooth = true);
  // One 8-bit channel, read as red in shaders.
  static Texture red(int width, int height, const std::uint8_t* pixels);

  // Replaces rows [first, last) of a red texture from a full-size pixel array.
  void updateRedRows(const std::uint8_t* pixels, int first, int last);

  GLuint name() const { return texture_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return static_cast<bool>(texture_); }

 private:
  GlTexture texture_;
  int width_ = 0;
  int height_ = 0;
};

// Small pictures the renderer draws shapes with: all white, so a vertex colour tints them.
Texture makeWhiteTexture();
// A disc whose edge fades out, for particles and the joystick.
Texture makeSoftDiscTexture(int size = 64);
// A ring, for the joystick's outline.
Texture makeRingTexture(int size = 128);
// A square with rounded corners, for icons that have no picture.
Texture makeRoundedTileTexture(int size = 64);

}  // namespace frontend
