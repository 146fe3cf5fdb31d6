// 1,000 live tweens of every kind stepped for one frame, and a tween made, played out and
// released; both report the heap allocations they make, which should be 0.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Tint : engine::Component {
  glm::vec4 color{1.0f};
};

// Every kind is set to loop without end, so the number of live tweens stays constant however many
// iterations a benchmark runs. Callers pass `i % 6`; a kind outside 0 to 4 takes the colour
// branch.
void startTween(engine::TweenManager& tweens, engine::Entity& e, int kind) {
  using engine::LoopMode;
  engine::Transform& t = e.transform();
  switch (kind) {
    case 0:
      tweens.moveLocalTo(t, {1.0f, 2.0f, 3.0f}, 0.5f).loops(-1, LoopMode::yoyo);
      break;
    case 1:
      tweens.scaleTo(t, glm::vec3(1.05f), 0.5f).loops(-1, LoopMode::yoyo).unscaled();
      break;
    case 2:
      tweens.rotateLocalTo(t, {-120.0f, 0.0f, 0.0f}, 1.0f).loops(-1, LoopMode::yoyo);
      break;
    case 3:
      tweens.punchScale(t, glm::vec3(0.25f), 0.4f).loops(-1);
      break;
    case 4:
      tweens.shakeRotation(t, 0.5f, 20.0f, 55, 150.0f).loops(-1);
      break;
    default: {
      // The colour tween reads and writes through a component, so this kind first gives the entity
      // one; its two lambdas capture nothing.
      auto& tint = e.addComponent<Tint>();
      tweens
          .tweenColor(
              tint, [](const Tint& x) { return x.color; },
              [](Tint& x, glm::vec4 c) { x.color = c; }, glm::vec4(0.0f), 0.3f)
          .loops(-1, LoopMode::yoyo);
      break;
    }
  }
}

void BM_TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Time time;
  engine::World world(time, "tweens");
  auto& tweens = world.system<engine::TweenManager>();
  // 1,000 entities over six kinds give kinds 0 to 3 167 tweens each and kinds 4 and 5 166 each.
  for (int i = 0; i < count; ++i) startTween(tweens, world.createEntity("tweened"), i % 6);
  // The first step reads every start value; measure the frames after it.
  time.beginFrame(kFrame);
  world.tweens();

  std::size_t allocations = 0;
  for (auto _ : state) {
    time.beginFrame(kFrame);
    // The counter is read on both sides of tweens() alone, so anything beginFrame allocates stays
    // out of the sum, though its time is still measured.
    const std::size_t before = allocationCount();
    world.tweens();
    allocations += allocationCount() - before;
  }
  state.counters["live_tweens"] = static_cast<double>(tweens.liveCount());
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One punch from creation to release (0.1 s at 60 frames a second) among 1,000 others.
void BM_TweenMadeAndPlayedOut(benchmark::State& state) {
  engine::Time time;
  engine::World world(time, "tweens");
  auto& tweens = world.system<engine::TweenManager>();
  // These 999 never finish; with the one punch under test they make 1,000.
  for (int i = 0; i < 999; ++i) startTween(tweens, world.createEntity("tweened"), i % 6);
  engine::Transform& hit = world.createEntity("hit").transform();
  tweens.punchScale(hit, glm::vec3(0.2f), 0.1f);  // the target's lifeline is made once, here

  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    const engine::TweenHandle punch = tweens.punchScale(hit, glm::vec3(0.2f), 0.1f, 10, 1.0f);
    // This punch is given no loop count, so it ends and the loop exits. At 1/60 s a frame, 0.1 s
    // takes about six frames, so one iteration also pays for stepping the 999 others about six
    // times. Here the counter spans beginFrame too, unlike in BM_TweenFrame.
    while (tweens.alive(punch)) {
      time.beginFrame(kFrame);
      world.tweens();
    }
    allocations += allocationCount() - before;
  }
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenMadeAndPlayedOut)->Unit(benchmark::kMicrosecond);

}  // namespace
