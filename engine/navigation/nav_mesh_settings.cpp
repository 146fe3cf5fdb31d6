/*
 * Checks each setting on its own against its usable range and falls back to the default of
 * NavMeshSettings.
 */
#include "engine/navigation/nav_mesh_settings.hpp"

#include <spdlog/fmt/fmt.h>

#include <cmath>

namespace engine {

namespace {

void require(float& value, float fallback, bool usable, const char* name,
             std::vector<std::string>& problems) {
  // The finite check catches infinity, which passes a test such as "> 0"; NaN already fails the
  // comparisons.
  if (usable && std::isfinite(value)) return;
  // Formatted before the assignment below, while the rejected value is still there to report.
  problems.push_back(fmt::format("{} {} cannot be used; using {}", name, value, fallback));
  value = fallback;
}

}  // namespace

NavMeshSettings sanitised(const NavMeshSettings& settings, std::vector<std::string>& problems) {
  const NavMeshSettings defaults;
  NavMeshSettings s = settings;
  require(s.cellSize, defaults.cellSize, s.cellSize > 0.0f, "cellSize", problems);
  require(s.cellHeight, defaults.cellHeight, s.cellHeight > 0.0f, "cellHeight", problems);
  require(s.agentRadius, defaults.agentRadius, s.agentRadius >= 0.0f, "agentRadius", problems);
  require(s.agentHeight, defaults.agentHeight, s.agentHeight > 0.0f, "agentHeight", problems);
  // 90 is excluded: a maxSlope of 90 is reported and becomes 45, while 89.9 is kept.
  require(s.maxSlope, defaults.maxSlope, s.maxSlope >= 0.0f && s.maxSlope < 90.0f, "maxSlope",
          problems);
  require(s.stepHeight, defaults.stepHeight, s.stepHeight >= 0.0f, "stepHeight", problems);
  return s;
}

}  // namespace engine
