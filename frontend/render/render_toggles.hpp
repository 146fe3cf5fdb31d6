#pragma once
// What the debug panel lets a developer switch off while looking at a world. Only the drawing
// changes; the world's own state is left alone.
namespace frontend {

struct RenderToggles {
  bool water = true;
  bool rain = true;  // particle systems named like rain
  bool fog = true;
  bool light = true;  // off leaves the ambient light only
  bool dust = true;   // particle systems named like dust
  bool canvasText = true;
};

}  // namespace frontend
