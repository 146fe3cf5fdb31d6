/*
 * Looks up off-screen targets by the address of their render texture; targetFor creates a missing
 * one at the texture's size, while find never creates any.
 */
#include "frontend/render/render_textures.hpp"

#include "engine/render/render_texture.hpp"

namespace frontend {

RenderTarget& RenderTextures::targetFor(const engine::RenderTexture& texture) {
  auto& slot = targets_[&texture];
  if (!slot) slot = std::make_unique<RenderTarget>(texture.width, texture.height);
  return *slot;
}

const RenderTarget* RenderTextures::find(const engine::RenderTexture* texture) const {
  auto it = targets_.find(texture);
  return it == targets_.end() ? nullptr : it->second.get();
}

}  // namespace frontend
