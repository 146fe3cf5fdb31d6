#pragma once
// The game's way to the analytics service of the running app (none in worlds that do not run).
#include "engine/core/component.hpp"
#include "engine/services/analytics.hpp"

engine::AnalyticsService* AnalyticsOf(const engine::Component& component);
