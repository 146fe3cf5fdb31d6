#pragma once
// Readable C++ type names ("PlayerMain", "engine::Animator") for content and messages.
#include <string>

namespace engine::detail {

std::string demangle(const char* mangled);

}  // namespace engine::detail
