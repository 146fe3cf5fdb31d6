#pragma once
// Counts from the last rendered frame, for the debug panel and the measurements.
namespace frontend {

struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int meshesCulled = 0;       // outside the camera's view
  int placementsRebuilt = 0;  // world matrices worked out again: the renderer or a parent moved
  int meshBatches = 0;
  int particles = 0;
  int glyphs = 0;

  void reset() { *this = FrameStats{}; }
};

}  // namespace frontend
