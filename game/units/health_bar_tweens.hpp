#pragma once
// What every overhead health bar does: the trailing bar catches up with the fill after a pause,
// and a hit punches the bar's scale, one reusable punch restarted on every hit.
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Image;
class Transform;
class World;
}  // namespace engine

namespace health_bar {

struct Trail {
  float delay = 0.4f;     // seconds before the trailing bar moves
  float duration = 0.2f;  // seconds it takes to catch up
};

struct Punch {
  float strength = 0.25f;  // added to each axis of the scale at the punch's peak
  float duration = 0.15f;
  int vibrato = 10;
};

void TrailTo(engine::World& world, engine::Image& trail, float fill, const Trail& timing);
// The punch runs on unscaled time and is kept after completion, so that the handle can restart it.
void PunchOrRestart(engine::World& world, engine::Transform& bar, engine::TweenHandle& punch,
                    const Punch& shape);

}  // namespace health_bar
