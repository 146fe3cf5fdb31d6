#pragma once
// Worlds with a screen canvas built by hand, and a few small helpers to press on them.
#include <glm/vec2.hpp>
#include <string>
#include <tuple>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui_test {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100.0f};
  glm::vec2 position{0.0f};
};

inline Entity& addElement(Entity& parent, std::string name, const Placement& at) {
  Entity& entity = parent.world().createEntity(std::move(name), &parent);
  auto& rect = entity.addComponent<RectTransform>();
  rect.setAnchors(at.anchorMin, at.anchorMax);
  rect.setPivot(at.pivot);
  rect.setSizeDelta(at.size);
  rect.setAnchoredPosition(at.position);
  return entity;
}

// An element with an image that takes the pointer.
inline Entity& addPanel(Entity& parent, std::string name, const Placement& at) {
  Entity& entity = addElement(parent, std::move(name), at);
  entity.addComponent<Image>();
  return entity;
}

inline Entity& addCanvas(World& world, std::string name, int sortingOrder = 0) {
  Entity& entity = world.createEntity(std::move(name));
  entity.addComponent<Canvas>().setSortingOrder(sortingOrder);
  entity.addComponent<RectTransform>();
  return entity;
}

// A click target whose method content can name.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  void count() { ++clicks; }
  static constexpr auto methods() { return std::tuple{method("Count", &ClickCounter::count)}; }
};

// Counts OnTap for as long as it lives.
class TapCounter {
 public:
  TapCounter() { FloatingJoystick::OnTap.subscribe(this, &TapCounter::tap); }
  ~TapCounter() { FloatingJoystick::OnTap.unsubscribe(this, &TapCounter::tap); }
  TapCounter(const TapCounter&) = delete;
  TapCounter& operator=(const TapCounter&) = delete;
  int taps = 0;

 private:
  void tap() { ++taps; }
};

class CanvasFixture : public test_support::RuntimeFixture {
 protected:
  CanvasInput& input() { return world().system<CanvasInput>(); }
  CanvasSystem& canvases() { return world().system<CanvasSystem>(); }

  // A tap, dispatched in the next frame's input phase.
  void tapAndStep(glm::vec2 point) {
    input().tap(point);
    frames(1);
  }
  Rect rectOf(std::string_view path) { return component<RectTransform>(path).screenRect(); }
};

}  // namespace engine::ui_test
