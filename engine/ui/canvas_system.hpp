#pragma once
// The world's canvases and the screen they are laid out on. The layout pass runs after late
// update each frame, so the front end draws this frame's rectangles, and on demand before pointer
// presses are hit-tested.
//
// Screen size is in pixels and defaults to a portrait phone; the front end sets the window's size
// whenever a world starts or the window changes.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/world_system.hpp"

namespace engine {

class Canvas;
class World;

class CanvasSystem : public WorldSystem {
 public:
  static constexpr glm::vec2 kDefaultScreen{1080.0f, 1920.0f};

  explicit CanvasSystem(World& world);

  glm::vec2 screenSize() const { return screen_; }
  void setScreenSize(glm::vec2 pixels) { screen_ = pixels; }

  void layout();
  // The live canvases that are not nested in another, bottom to top as of the last layout:
  // by sorting order, then by entity creation order.
  const std::vector<Canvas*>& roots() const { return roots_; }

  // Called by canvases as they go live and stop being live; adding twice keeps one entry.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);

  void afterLateUpdate(World&) override { layout(); }

 private:
  std::vector<Canvas*> canvases_;  // live, in no particular order
  std::vector<Canvas*> roots_;
  glm::vec2 screen_ = kDefaultScreen;
};

}  // namespace engine
