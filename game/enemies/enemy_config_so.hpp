#pragma once
// What every enemy kind shares on top of a resource record: the experience it gives, how far its
// zone looks, the colour of crystal it may drop, its animation speeds and its pause between
// attacks. Read-only once authored.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource_config_so.hpp"

class EnemyConfigSO : public GameResourceConfigSO {
 public:
  std::uint32_t amountExperience = 0;
  float radiusCheckTarget = 0.0f;
  float jumpDistance = 1.3f;
  TypeRareCrystal typeofRareCrystal = TypeRareCrystal::blue;
  float speedAttackAnim = 1.0f;
  float speedRunAnim = 1.0f;
  float speedWalkAnim = 1.0f;
  float cooldownAttack = 0.5f;  // seconds

  static constexpr auto fields() {
    using C = EnemyConfigSO;
    return std::tuple_cat(GameResourceConfigSO::fields(),
                          std::tuple{engine::field("amountExperience", &C::amountExperience),
                                     engine::field("radiusCheckTarget", &C::radiusCheckTarget),
                                     engine::field("jumpDistance", &C::jumpDistance),
                                     engine::field("typeofRareCrystal", &C::typeofRareCrystal),
                                     engine::field("speedAttackAnim", &C::speedAttackAnim),
                                     engine::field("speedRunAnim", &C::speedRunAnim),
                                     engine::field("speedWalkAnim", &C::speedWalkAnim),
                                     engine::field("cooldownAttack", &C::cooldownAttack)});
  }
};
