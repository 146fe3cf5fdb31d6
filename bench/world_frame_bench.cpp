// One frame of a world whose components all have per-frame hooks, and the allocations it makes.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void update() override { angle += time().deltaTime(); }
  void lateUpdate() override { angle *= 0.999f; }
};

class CrowdSource : public engine::WorldSource {
 public:
  explicit CrowdSource(int count) : count_(count) {}
  bool has(std::string_view) const override { return true; }
  void build(std::string_view, engine::World& world) override {
    for (int i = 0; i < count_; ++i) {
      world.createEntity("spinner").addComponent<Spinner>();
    }
  }

 private:
  int count_;
};

void BM_WorldFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CrowdSource source(count);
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
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
