// One frame of a world whose components all have per-frame hooks, and one of a world where most
// components have none, each with the allocations it makes.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void update() override { angle += time().deltaTime(); }
  void lateUpdate() override { angle *= 0.999f; }
};

// Overrides no per-frame hook, like most of a world's colliders, labels and markers.
struct Marker : engine::Component {};

// `count` entities, one in `spinnerEvery` with a spinner and the others with a marker.
class CrowdSource : public engine::WorldSource {
 public:
  CrowdSource(int count, int spinnerEvery) : count_(count), spinnerEvery_(spinnerEvery) {}
  bool has(std::string_view) const override { return true; }
  void build(std::string_view, engine::World& world) override {
    for (int i = 0; i < count_; ++i) {
      engine::Entity& entity = world.createEntity("member");
      if (i % spinnerEvery_ == 0) {
        entity.addComponent<Spinner>();
      } else {
        entity.addComponent<Marker>();
      }
    }
  }

 private:
  int count_;
  int spinnerEvery_;
};

void runFrames(benchmark::State& state, int spinnerEvery) {
  const int count = static_cast<int>(state.range(0));
  CrowdSource source(count, spinnerEvery);
  engine::Runtime runtime(source, {});
  runtime.loadWorld("crowd");
  // Let start hooks and the first-frame list merges happen before measuring.
  for (int i = 0; i < 3; ++i) runtime.frame(1.0f / 60.0f);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    runtime.frame(1.0f / 60.0f);
    allocations += allocationCount() - before;
  }
  state.counters["components"] = count;
  state.counters["with_frame_hooks"] = (count + spinnerEvery - 1) / spinnerEvery;
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                          static_cast<double>(state.iterations()));
}

void BM_WorldFrame(benchmark::State& state) {
  runFrames(state, 1);
}
BENCHMARK(BM_WorldFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same number of spinners among eight times as many components: idle ones should cost the
// frame next to nothing, however many there are.
void BM_WorldFrameMostlyIdle(benchmark::State& state) {
  runFrames(state, 100);
}
BENCHMARK(BM_WorldFrameMostlyIdle)->Arg(10000)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace
