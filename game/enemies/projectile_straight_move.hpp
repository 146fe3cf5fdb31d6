#pragma once
// The straight flight that knives, magic spheres and toxic shots share: ahead along the facing
// the shooter gave, for a fixed lifetime, then `die`.
#include "game/enemies/projectile_move.hpp"

class ProjectileStraightMove : public ProjectileMove {
 public:
  float countTime() const { return _countTime; }
  float timeLife() const { return _timeLife; }

 protected:
  void onEnable() override;
  void onStart() override;
  void update() override;

  float _countTime = 0.0f;  // seconds flown
  float _timeLife = 0.0f;   // seconds a flight lasts
};
