#pragma once
// The order in which templates are read: a template placed inside others ("template" on one of
// its entities) is read, and its references resolved, before them, so that their copies of it are
// complete; so, where loops allow, are the templates a template names ("@T_Name"). Templates
// that place each other in a loop cannot be read at all.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/codec.hpp"

namespace engine {

struct TemplateSource {
  std::string name;  // empty when the file names none
  const Json* json = nullptr;
};

struct TemplateOrder {
  std::vector<std::size_t> order;    // indexes into the sources, each at most once
  std::vector<bool> placedInOthers;  // per source
  // Each loop as the names along it, first name repeated at the end; its templates are left out
  // of `order`, as are the templates that place them.
  std::vector<std::vector<std::string>> loops;
};

// Sources keep their given order wherever placements do not force another.
TemplateOrder orderTemplates(const std::vector<TemplateSource>& sources);

}  // namespace engine
