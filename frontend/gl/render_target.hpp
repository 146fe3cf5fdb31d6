#pragma once
// An off-screen picture a camera draws into: a colour texture with a depth buffer. Its rows are
// stored bottom-up, as GL renders them.
#include "frontend/gl/gl_handles.hpp"
#include "frontend/gl/texture.hpp"

namespace frontend {

class RenderTarget {
 public:
  RenderTarget(int width, int height);

  // Draws go here until another framebuffer is bound.
  void bind() const;
  GLuint texture() const { return color_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  GlTexture color_;
  GlRenderbuffer depth_;
  GlFramebuffer framebuffer_;
};

}  // namespace frontend
