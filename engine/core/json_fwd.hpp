#pragma once
// The JSON type's name without the JSON library: headers that only pass JSON along use this.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
struct ReadContext;

}  // namespace engine
