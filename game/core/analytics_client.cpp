/*
 * Callers must check the result: it is null without a runtime and also when the runtime carries no
 * such service.
 */
#include "game/core/analytics_client.hpp"

#include "engine/core/runtime.hpp"

engine::AnalyticsService* AnalyticsOf(const engine::Component& component) {
  engine::World& world = component.world();
  return world.hasRuntime() ? world.runtime().services().analytics : nullptr;
}
