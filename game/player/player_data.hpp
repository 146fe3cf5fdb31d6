#pragma once
// The hero's saved progression, also the shape of the configuration's starting values.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"

namespace Player {

struct Data {
  std::uint32_t level = 0;
  std::uint32_t increaseExpirience = 0;  // the step of the linear experience curve
  float speedAttackSwordAnim = 0.0f;
  float speedAttackAxeAnim = 0.0f;
  float speedAttackPickAnim = 0.0f;
  std::uint32_t lifeOnHit = 0;  // most targets per swing
  std::uint32_t currentExpirience = 0;
  std::uint32_t targetExpirience = 0;
  // Where revival brings the hero back to; rotation as angles in degrees.
  float posX = 0.0f;
  float posY = 0.0f;
  float posZ = 0.0f;
  float rotX = 0.0f;
  float rotY = 0.0f;
  float rotZ = 0.0f;
  std::vector<TypeOutfit> typeOutfits;  // the pieces the hero wears

  static constexpr auto fields() {
    return std::tuple{engine::field("level", &Data::level),
                      engine::field("increaseExpirience", &Data::increaseExpirience),
                      engine::field("speedAttackSwordAnim", &Data::speedAttackSwordAnim),
                      engine::field("speedAttackAxeAnim", &Data::speedAttackAxeAnim),
                      engine::field("speedAttackPickAnim", &Data::speedAttackPickAnim),
                      engine::field("lifeOnHit", &Data::lifeOnHit),
                      engine::field("currentExpirience", &Data::currentExpirience),
                      engine::field("targetExpirience", &Data::targetExpirience),
                      engine::field("posX", &Data::posX),
                      engine::field("posY", &Data::posY),
                      engine::field("posZ", &Data::posZ),
                      engine::field("rotX", &Data::rotX),
                      engine::field("rotY", &Data::rotY),
                      engine::field("rotZ", &Data::rotZ),
                      engine::field("typeOutfits", &Data::typeOutfits)};
  }
};

}  // namespace Player
