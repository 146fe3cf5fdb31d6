// The canvas on the per-frame path: layout passes over a screen of windows where nothing changed,
// where one title changed and where the screen changed size (every element placed anew), and a
// tap that is hit-tested and clicks a button. All report heap allocations per iteration; the
// answer should be 0.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using engine::Entity;

struct Clicks {
  long long count = 0;
  void add() { ++count; }
};

// Makes a child in the parent's own world and returns it, so that the caller can add what it shows
// or does.
Entity& element(Entity& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                glm::vec2 size, glm::vec2 position) {
  Entity& entity = parent.world().createEntity(name, &parent);
  auto& rect = entity.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return entity;
}

// `windows` windows in a grid, each a shaded panel with a group, a title and a row of 8 buttons
// that each carry an image and a label: 2 + 2 * 8 + 1 = 19 elements per window.
struct Screen {
  // Declared before the world, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the clock is there for the world's whole life.
  engine::Time time;
  engine::World world{time, "bench"};
  Clicks clicks;
  // Both pointers are overwritten for each window, so they end up at the last button and the last
  // title made.
  engine::Button* target = nullptr;
  engine::Text* title = nullptr;

  explicit Screen(int windows) {
    Entity& canvas = world.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    for (int w = 0; w < windows; ++w) {
      // Five columns by eight rows, filled row by row: w = 7 gives column 2, row 1, so the cell
      // starts at (0.4, 0.125). `w / 5 % 8` is integer arithmetic; 40 windows fill the grid and a
      // 41st would land on the first.
      const glm::vec2 cell{static_cast<float>(w % 5) / 5.0f, static_cast<float>(w / 5 % 8) / 8.0f};
      Entity& window =
          element(canvas, "Window", cell, cell + glm::vec2(0.2f, 0.125f), {-4, -4}, {});
      window.addComponent<engine::Image>();
      window.addComponent<engine::CanvasGroup>().setAlpha(0.9f);
      title =
          &element(window, "Title", {0, 1}, {1, 1}, {0, 30}, {0, -15}).addComponent<engine::Text>();
      title->setText("Window");
      for (int b = 0; b < 8; ++b) {
        Entity& button =
            element(window, "Button", {b / 8.0f, 0}, {(b + 1) / 8.0f, 0.5f}, {-2, -2}, {});
        button.addComponent<engine::Image>().setSprite("button");
        target = &button.addComponent<engine::Button>();
        element(button, "Label", {0, 0}, {1, 1}, {0, 0}, {}).addComponent<engine::Text>();
      }
    }
    // The stick's anchors cover y from 0 to 0.5 of the canvas. With 40 windows the last one starts
    // at y = 0.875, so the button that gets tapped is clear of it.
    element(canvas, "Stick", {0, 0}, {1, 0.5f}, {0, 0}, {})
        .addComponent<engine::FloatingJoystick>();
    world.start();
    target->onClick.subscribe(&clicks, &Clicks::add);
    // First passes place every element and make the lifelines references need.
    world.system<engine::CanvasSystem>().layout();
  }
};

void BM_CanvasLayout(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  auto& canvases = screen.world.system<engine::CanvasSystem>();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    canvases.layout();
    allocations += allocationCount() - before;
  }
  // 19 per window plus the canvas and the stick: 10 windows make 192 elements and 40 make 762.
  state.counters["elements"] = static_cast<double>(state.range(0) * 19 + 2);
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanvasLayout)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// The change runs inside the counted span, so its own allocations are reported with those of the
// layout pass. `flip` alternates, true on the first iteration, so a change that picks between two
// values has a new one every time.
template <class Change>
void layoutAfter(benchmark::State& state, Screen& screen, Change change) {
  auto& canvases = screen.world.system<engine::CanvasSystem>();
  std::size_t allocations = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const std::size_t before = allocationCount();
    change(flip);
    canvases.layout();
    allocations += allocationCount() - before;
  }
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_CanvasLayoutAfterATextChange(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  // Short texts stay inside the string's own buffer, so the change allocates nothing itself.
  layoutAfter(state, screen, [&](bool flip) { screen.title->setText(flip ? "Shop" : "Window"); });
}
BENCHMARK(BM_CanvasLayoutAfterATextChange)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutAfterAScreenChange(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  auto& canvases = screen.world.system<engine::CanvasSystem>();
  layoutAfter(state, screen, [&](bool flip) {
    canvases.setScreenSize(flip ? glm::vec2(720, 1280) : glm::vec2(1080, 1920));
  });
}
BENCHMARK(BM_CanvasLayoutAfterAScreenChange)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_CanvasTapOnAButton(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  auto& input = screen.world.system<engine::CanvasInput>();
  const glm::vec2 point =
      screen.target->entity().getComponent<engine::RectTransform>()->screenRect().centre();
  // A first tap outside the loop, so that anything the input path sets up on first use is not
  // charged to the iterations. It should click the button too, which is the extra 1 in the check
  // below.
  input.tap(point);
  screen.world.input();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    input.tap(point);
    screen.world.input();
    allocations += allocationCount() - before;
  }
  // After 500 iterations the tally must be 501. A tap that missed would still give a timing, only
  // for the wrong work, so it is reported as an error.
  if (screen.clicks.count != static_cast<long long>(state.iterations()) + 1) {
    state.SkipWithError("the tap missed the button");
  }
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanvasTapOnAButton)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_JoystickDrag(benchmark::State& state) {
  Screen screen(1);
  auto& input = screen.world.system<engine::CanvasInput>();
  // Pointer 0 goes down once and is never lifted, so each iteration is one more move of the same
  // drag.
  input.pointerDown(0, {300, 300});
  screen.world.input();
  std::size_t allocations = 0;
  float x = 0.0f;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    // Runs 1, 2 and so on up to 201, then 0 and up again, so every move has a new position and the
    // pointer stays between x = 300 and 501.
    x = x > 200.0f ? 0.0f : x + 1.0f;
    input.pointerMove(0, {300.0f + x, 300.0f});
    screen.world.input();
    allocations += allocationCount() - before;
  }
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_JoystickDrag);

}  // namespace
