#pragma once
// The physics layers that trigger volumes and ray and sphere queries use. Only the indexes are
// chosen; each mask is derived from its index so the two cannot disagree.
#include <cstdint>

class Layers {
 public:
  Layers() = delete;

  static constexpr int32_t PlayerIndex = 3;
  static constexpr int32_t ResourceIndex = 6;
  static constexpr int32_t EnemyIndex = 7;
  static constexpr int32_t BarrierIndex = 8;
  static constexpr int32_t ZoneDetectIndex = 9;
  static constexpr int32_t ProjectileIndex = 10;
  static constexpr int32_t EarthIndex = 12;

  static constexpr int32_t Player = 1 << PlayerIndex;
  static constexpr int32_t Resource = 1 << ResourceIndex;
  static constexpr int32_t Enemy = 1 << EnemyIndex;
  static constexpr int32_t Barrier = 1 << BarrierIndex;
  static constexpr int32_t ZoneDetect = 1 << ZoneDetectIndex;
  static constexpr int32_t Projectile = 1 << ProjectileIndex;
  static constexpr int32_t Earth = 1 << EarthIndex;
};
