/*
 * Holds the shared unit numbers together with the table that pairs each with its name for the
 * content code. Main hands the record out as a const pointer, and Health, Move and Attack copy
 * their values from it in onStart, so a later change to the record does not reach a started unit.
 */
#pragma once
// The numbers every kind of unit shares; each kind's own record derives from it.
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

class BaseObjectConfigSO : public engine::ConfigRecord {
 public:
  int maxHealth = 1;
  float speedForward = 0.0f;
  float speedBackward = 0.0f;
  float speedRotate = 0.0f;
  float stoppingDistance = 1.0f;
  float damageAttack = 1.0f;
  float speedAttack = 1.0f;

  // A number added above needs its own entry here, or the table will not list it.
  static constexpr auto fields() {
    using C = BaseObjectConfigSO;
    return std::tuple{engine::field("maxHealth", &C::maxHealth),
                      engine::field("speedForward", &C::speedForward),
                      engine::field("speedBackward", &C::speedBackward),
                      engine::field("speedRotate", &C::speedRotate),
                      engine::field("stoppingDistance", &C::stoppingDistance),
                      engine::field("damageAttack", &C::damageAttack),
                      engine::field("speedAttack", &C::speedAttack)};
  }

 protected:
  // Protected, so that only a deriving record can be constructed.
  BaseObjectConfigSO() = default;
};
