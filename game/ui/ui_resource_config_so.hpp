#pragma once
// How a counter row punches when its number changes.
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

class UIResourceConfigSO : public engine::ConfigRecord {
 public:
  float punchScale = 0.0f;          // per axis
  float durationPunchScale = 0.0f;  // seconds

  static constexpr auto fields() {
    using C = UIResourceConfigSO;
    return std::tuple{engine::field("punchScale", &C::punchScale),
                      engine::field("durationPunchScale", &C::durationPunchScale)};
  }
};
