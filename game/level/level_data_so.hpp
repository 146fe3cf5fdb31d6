#pragma once
// The record a level start announces. It carries nothing yet; it exists so the start event has a
// typed argument that content can later fill.
#include <tuple>

#include "engine/content/config_record.hpp"

struct LevelDataSO : engine::ConfigRecord {
  static constexpr auto fields() { return std::tuple<>{}; }
};
