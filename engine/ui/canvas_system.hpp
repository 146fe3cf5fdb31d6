#pragma once
// The world's canvases and the screen they are laid out on. The layout pass runs after late
// update each frame, so the front end draws this frame's rectangles, and on demand before pointer
// presses are hit-tested. A pass lays out only what changed since the last one, so a steady
// screen costs a look at each live element's transform and nothing more.
//
// Screen size is in pixels and defaults to a portrait phone; the front end sets the window's size
// whenever a world starts or the window changes.
#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/world_system.hpp"

namespace engine {

class Canvas;
class RectTransform;
class Transform;
class World;

class CanvasSystem : public WorldSystem {
 public:
  static constexpr glm::vec2 kDefaultScreen{1080.0f, 1920.0f};

  explicit CanvasSystem(World& world);

  glm::vec2 screenSize() const { return screen_; }
  // A new size has every screen-space canvas laid out anew.
  void setScreenSize(glm::vec2 pixels);

  void layout();
  // The live canvases that are not nested in another, bottom to top as of the last layout:
  // by sorting order, then by entity creation order.
  const std::vector<Canvas*>& roots() const { return roots_; }
  // Elements placed by the layout passes so far; a pass where nothing changed adds none.
  std::size_t elementsLaidOut() const { return laidOut_; }

  // Called by canvases as they go live and stop being live; adding twice keeps one entry.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  // Called by elements as they go live and stop being live, so that moves of their transforms
  // are noticed; following twice keeps one entry.
  void follow(RectTransform& element);
  void unfollow(RectTransform& element);

  void afterLateUpdate(World&) override { layout(); }
  void teardown(World& world) override;

 private:
  struct Followed {
    const Transform* transform;
    RectTransform* element;
  };

  // Elements whose transforms changed since the layout last saw them ask to be laid out.
  void noticeMoves();
  void sortRoots();

  std::vector<Canvas*> canvases_;  // live, in no particular order
  std::vector<Canvas*> roots_;
  std::vector<Followed> followed_;  // live elements, in no particular order
  glm::vec2 screen_ = kDefaultScreen;
  std::size_t laidOut_ = 0;
  bool rootsStale_ = true;
};

}  // namespace engine
