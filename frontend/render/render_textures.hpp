#pragma once
// The off-screen targets of the render textures cameras draw into, made the first time a camera
// or a raw image names one and kept while the renderer lives.
#include <map>
#include <memory>

#include "frontend/gl/render_target.hpp"

namespace engine {
class RenderTexture;
}

namespace frontend {

class RenderTextures {
 public:
  RenderTarget& targetFor(const engine::RenderTexture& texture);
  // Null until some camera has drawn into it.
  const RenderTarget* find(const engine::RenderTexture* texture) const;

 private:
  std::map<const engine::RenderTexture*, std::unique_ptr<RenderTarget>> targets_;
};

}  // namespace frontend
