#pragma once
// Writes what the renderer just drew as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace frontend {

// Reads `size` pixels of the framebuffer being drawn (before it is shown), RGBA, top row first.
std::vector<std::uint8_t> readFramebuffer(glm::ivec2 size);

// False with the reason in `error`.
bool writePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace frontend
