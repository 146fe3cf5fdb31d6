#pragma once
// A member of a JSON object by name, or null when the object lacks it (or is not an object).
#include "engine/core/json_fwd.hpp"

namespace island {

const engine::Json* memberOf(const engine::Json& json, const char* name);

}  // namespace island
