// What a save costs, to the real disk under the system's temporary folder: the game thread's
// part of one inventory save (serialise, hand over) with the writer idle, busy or writing at
// once as the store did before it had a thread; and the background writer's own pace: one write,
// many keys in a row, and a burst of saves of one key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/storage/background_save_writer.hpp"
#include "engine/storage/save_folder.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/game_resource_manager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A fresh folder on the disk, removed with what is in it.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "island-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

enum class Writing { atOnce, idleThread, busyThread };

// The inventory's save of one resource on a hit, the most frequent save in play.
void BM_SaveMainThread(benchmark::State& state) {
  const auto writing = static_cast<Writing>(state.range(0));
  const BenchFolder folder;
  if (writing == Writing::atOnce) {
    SaveDataManagar::UseDataPath(folder.path());
  } else {
    SaveDataManagar::UseDataPath(folder.path(), std::make_unique<engine::BackgroundSaveWriter>());
  }
  GameResourceManager::ResourceData wood("Wood", nullptr, 0);
  // The key's buffers grow to the record's size on the first saves.
  for (int i = 0; i < 8; ++i) {
    wood.amount = 100000 + i;
    SaveDataManagar::Save(wood.resourceName, wood);
  }
  SaveDataManagar::Flush();

  std::size_t allocations = 0;
  double worst = 0.0;
  for (auto _ : state) {
    ++wood.amount;
    const std::size_t before = allocationCount();
    const auto start = Clock::now();
    SaveDataManagar::Save(wood.resourceName, wood);
    const double took = seconds(Clock::now() - start);
    // The writer's own work counts too, once it has done it.
    if (writing == Writing::idleThread) SaveDataManagar::Flush();
    allocations += allocationCount() - before;
    worst = std::max(worst, took);
    state.SetIterationTime(took);
  }
  SaveDataManagar::Flush();
  state.counters["allocs_per_save"] = static_cast<double>(allocations) / state.iterations();
  state.counters["worst_us"] = worst * 1e6;
  SaveDataManagar::UseDataPath(folder.path());  // the thread ends before the folder goes
}
BENCHMARK(BM_SaveMainThread)
    ->ArgName("at_once_idle_busy")
    ->Arg(static_cast<int>(Writing::atOnce))
    ->Arg(static_cast<int>(Writing::idleThread))
    ->Arg(static_cast<int>(Writing::busyThread))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The writer on its own, with files of the inventory's size.
class WriterBench {
 public:
  explicit WriterBench(int keys) : folder_(bench_.path() / "SaveData") {
    folder_.ensureExists();
    for (int i = 0; i < keys; ++i) files_.push_back(*folder_.file("Res_" + std::to_string(i)));
  }

  // The text of a record like the inventory's, with a counter that changes it.
  const std::string& text(int counter) {
    text_ = R"({"resourceName":"Wood","icon":null,"amount":)" + std::to_string(counter) + "}";
    return text_;
  }
  const engine::SaveFile& file(std::size_t index) const { return files_[index]; }
  std::size_t fileCount() const { return files_.size(); }
  engine::BackgroundSaveWriter& writer() { return *writer_; }

 private:
  BenchFolder bench_;
  engine::SaveFolder folder_;
  std::vector<engine::SaveFile> files_;  // never grows after this, as the writer needs
  std::string text_;
  std::unique_ptr<engine::BackgroundSaveWriter> writer_ =
      std::make_unique<engine::BackgroundSaveWriter>();
};

// From handing one text to an idle writer to its rename and folder sync: how long a save stays
// in memory only, when nothing waits before it.
void BM_SaveWriterOneWrite(benchmark::State& state) {
  WriterBench bench(1);
  int counter = 0;
  for (auto _ : state) {
    const std::string& text = bench.text(++counter);
    const auto start = Clock::now();
    bench.writer().write(bench.file(0), text);
    bench.writer().flush();
    state.SetIterationTime(seconds(Clock::now() - start));
  }
}
BENCHMARK(BM_SaveWriterOneWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Many keys saved at once, as a world's unload does: saves written per second to the disk.
void BM_SaveWriterManyKeys(benchmark::State& state) {
  WriterBench bench(static_cast<int>(state.range(0)));
  int counter = 0;
  for (auto _ : state) {
    ++counter;
    for (std::size_t i = 0; i < bench.fileCount(); ++i) {
      bench.writer().write(bench.file(i), bench.text(counter));
    }
    bench.writer().flush();
  }
  const auto counts = bench.writer().counts();
  state.SetItemsProcessed(static_cast<std::int64_t>(counts.written));
  state.counters["failed"] = static_cast<double>(counts.failed);
}
BENCHMARK(BM_SaveWriterManyKeys)
    ->ArgName("keys")
    ->Arg(16)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One key saved many times in a row, faster than the disk: the newer texts replace the waiting
// one, so a burst costs a write or two.
void BM_SaveWriterBurst(benchmark::State& state) {
  const auto saves = static_cast<int>(state.range(0));
  WriterBench bench(1);
  int counter = 0;
  for (auto _ : state) {
    for (int i = 0; i < saves; ++i) bench.writer().write(bench.file(0), bench.text(++counter));
    bench.writer().flush();
  }
  const auto counts = bench.writer().counts();
  const auto bursts = static_cast<double>(state.iterations());
  state.counters["saves_per_burst"] = static_cast<double>(counts.taken) / bursts;
  state.counters["writes_per_burst"] = static_cast<double>(counts.written) / bursts;
}
BENCHMARK(BM_SaveWriterBurst)
    ->ArgName("saves")
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
