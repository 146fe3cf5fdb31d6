// Raising an event is on the per-frame path, so besides its time the bench reports how many heap
// allocations one raise makes; the answer should be 0.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/core/event.hpp"

namespace {

struct Listener {
  long long total = 0;
  void onValue(int value) { total += value; }
};

void BM_RaiseEventWith100Handlers(benchmark::State& state) {
  engine::Event<int> event;
  std::vector<Listener> listeners(100);
  for (Listener& listener : listeners) event.subscribe(&listener, &Listener::onValue);

  std::size_t allocations = 0;
  int value = 0;
  for (auto _ : state) {
    // Counted around the raise alone, so the loop's own bookkeeping stays out of the figure.
    const std::size_t before = allocationCount();
    event.raise(++value);
    allocations += allocationCount() - before;
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.data());
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseEventWith100Handlers);

}  // namespace
