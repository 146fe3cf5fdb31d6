// 200 animated units stepped for a frame: looping clips with events, a speed parameter, a pose
// channel and root motion on half of them. The frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string_view>
#include <tuple>

#include "alloc_counter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace {

// Sits on the same entity as the Animator and exposes Step under the name the clip events carry,
// so the total shows that events really fire.
struct FootstepCounter : engine::Component {
  long long steps = 0;
  void Step() { ++steps; }
  static constexpr auto methods() {
    return std::tuple{engine::method("Step", &FootstepCounter::Step)};
  }
};

engine::AnimatorState loopingState(const char* name, float length) {
  engine::AnimatorState state;
  state.name = name;
  state.loop = true;
  state.clip.length = length;
  // Two events per loop: a 0.5 s clip has them at 0 and 0.25 s.
  state.clip.events = {{0.0f, "Step"}, {length * 0.5f, "Step"}};
  // The channel's target is named after the Arm child that HerdSource::build creates under each
  // Model; rename both together.
  state.clip.channels = {engine::PoseChannel{
      "Arm", engine::PoseProperty::localRotation, {{0.0f, {0, 0, 0}}, {length, {60, 0, 0}}}}};
  return state;
}

void fill(engine::AnimatorController& controller) {
  using Type = engine::AnimatorParameterType;
  controller.parameters = {{"Run", Type::boolean, 0.0f},
                           {"SpeedRun", Type::floating, 1.2f},
                           {"Hurt", Type::trigger, 0.0f}};
  controller.states = {loopingState("Idle", 0.5f), loopingState("Run", 0.4f),
                       loopingState("Flinch", 0.3f)};
  // Index 1 is Run by its place in the list above, so reordering the states would move the speed
  // parameter and the root motion to another clip.
  controller.states[1].speedParameter = "SpeedRun";
  controller.states[1].clip.rootMotion = {0.0f, 0.0f, 2.0f};
  engine::AnimatorTransition toRun{"Idle", "Run", {{"Run"}}};
  engine::AnimatorTransition toIdle{"Run", "Idle", {{"Run", engine::ConditionMode::ifFalse}}};
  // Nothing in this benchmark sets Hurt, so Flinch adds a transition to the controller without
  // being triggered.
  engine::AnimatorTransition flinch{
      std::string(engine::AnimatorTransition::kAnyState), "Flinch", {{"Hurt"}}};
  controller.transitions = {toRun, toIdle, flinch};
  engine::ReadContext context;
  controller.link(context);
}

// Holds only a pointer to the controller, which all the animators share, so the controller must
// outlive both the source and the world built from it.
class HerdSource : public engine::WorldSource {
 public:
  HerdSource(const engine::AnimatorController& controller, int count)
      : controller_(&controller), count_(count) {}
  bool has(std::string_view) const override { return true; }
  void build(std::string_view, engine::World& world) override {
    for (int i = 0; i < count_; ++i) {
      engine::Entity& unit = world.createEntity("Unit");
      engine::Entity& model = world.createEntity("Model", &unit);
      world.createEntity("Arm", &model);
      auto& animator = model.addComponent<engine::Animator>();
      model.addComponent<FootstepCounter>();
      animator.setController(controller_);
      // Even units run with root motion and odd ones idle without it: 100 of each for a count of
      // 200.
      const bool running = i % 2 == 0;
      animator.setBool("Run", running);
      animator.setApplyRootMotion(running);
    }
  }

 private:
  const engine::AnimatorController* controller_;
  int count_;
};

void BM_Animate200Units(benchmark::State& state) {
  engine::AnimatorController controller;
  fill(controller);
  // Declared after the controller and before the runtime, so destruction runs in reverse and the
  // runtime goes before what its animators point to.
  HerdSource source(controller, 200);
  engine::Runtime runtime(source, {});
  runtime.loadWorld("herd");
  // Past the first frames: start hooks, channel lookups, the first transitions.
  for (int i = 0; i < 5; ++i) runtime.frame(1.0f / 60.0f);
  engine::World& world = *runtime.world();

  std::size_t allocations = 0;
  for (auto _ : state) {
    // Read directly around the frame, so allocations made by the benchmark loop itself stay out of
    // the sum.
    const std::size_t before = allocationCount();
    runtime.frame(1.0f / 60.0f);
    allocations += allocationCount() - before;
  }
  long long steps = 0;
  for (FootstepCounter* counter : world.findAll<FootstepCounter>()) steps += counter->steps;
  state.counters["animators"] = 200;
  // The counters have been running since the world was loaded, so the five warm-up frames join the
  // divisor. As a rough check, 100 idle units at two events per 0.5 s give 400 a second, or about
  // 6.7 a frame at 60 frames a second.
  state.counters["events_per_frame"] =
      static_cast<double>(steps) / static_cast<double>(state.iterations() + 5);
  // An average, so a small fraction still means that some frames allocated: 3 allocations over
  // 1000 iterations show as 0.003.
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Animate200Units)->Unit(benchmark::kMicrosecond);

}  // namespace
