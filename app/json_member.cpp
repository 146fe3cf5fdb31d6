#include "app/json_member.hpp"

#include <nlohmann/json.hpp>

namespace island {

const engine::Json* memberOf(const engine::Json& json, const char* name) {
  if (!json.is_object()) return nullptr;
  auto it = json.find(name);
  return it == json.end() ? nullptr : &*it;
}

}  // namespace island
