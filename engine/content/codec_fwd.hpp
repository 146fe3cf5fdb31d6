#pragma once
// The codec template without the JSON library, for headers that only specialise it for their
// own types and keep the JSON work in a source file.
#include "engine/core/json_fwd.hpp"

namespace engine {

// Left undefined: a member type without a codec fails to compile where it is read or written.
template <class T, class Enable = void>
struct Codec;

}  // namespace engine
