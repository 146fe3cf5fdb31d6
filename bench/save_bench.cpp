// What a save costs, to the real disk under the system's temporary folder: the game thread's
// part of one inventory save (serialise, hand over), and the background writer's own pace: one
// write, many keys in a row, and a burst of saves of one key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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

// How the saves of BM_SaveMainThread are written: at once, as the store did before it had a
// writer of its own; by a writer whose thread is awake (it wrote a moment ago, as in play) or
// dozing (nothing was saved for a while), each save waiting for its write outside the measured
// time; or back to back while the writer's thread writes.
enum class Writing { atOnce, awakeThread, dozingThread, busyThread };

// The inventory's save of one resource on a hit, the most frequent save in play.
void BM_SaveMainThread(benchmark::State& state, Writing writing) {
  const BenchFolder folder;
  // The dozing writer dozes off soon, so that the run stays short; the others never do.
  engine::BackgroundSavePace pace;
  pace.stayAwake = writing == Writing::dozingThread ? std::chrono::milliseconds(5)
                                                    : std::chrono::milliseconds(60000);
  const engine::BackgroundSaveWriter* writer = nullptr;  // the store's, while it lives
  if (writing == Writing::atOnce) {
    SaveDataManagar::UseDataPath(folder.path());
  } else {
    auto background = std::make_unique<engine::BackgroundSaveWriter>(
        engine::BackgroundSaveWriter::writeFile, pace);
    writer = background.get();
    SaveDataManagar::UseDataPath(folder.path(), std::move(background));
  }
  // Busy until the writer has written what it took, as a game running frames is: a game thread
  // that slept in a flush would come back to cold caches and measure them too.
  const auto untilWritten = [&] {
    const auto taken = writer->counts().taken;
    while (writer->counts().written + writer->counts().failed < taken) {
    }
  };
  // Seven digits however long it runs, so that the text keeps its length.
  GameResourceManager::ResourceData wood("Wood", nullptr, 1000000);
  // The key's buffers, and the writer's two for it, grow to the record's size on the first saves.
  for (int i = 0; i < 4; ++i) {
    ++wood.amount;
    SaveDataManagar::Save(wood.resourceName, wood);
    SaveDataManagar::Flush();
  }

  std::size_t allocations = 0;
  // Every save's time, for the median and the worst: on a shared machine the mean also holds
  // the saves that another process's work delayed.
  std::vector<double> times;
  times.reserve(1 << 22);
  for (auto _ : state) {
    ++wood.amount;
    if (writing == Writing::dozingThread) {
      const auto until = Clock::now() + pace.stayAwake * 3;  // busy meanwhile, as above
      while (Clock::now() < until) {
      }
    }
    const std::size_t before = allocationCount();
    const auto start = Clock::now();
    SaveDataManagar::Save(wood.resourceName, wood);
    const double took = seconds(Clock::now() - start);
    // The writer's own work counts too, once it has done it.
    if (writing == Writing::awakeThread || writing == Writing::dozingThread) untilWritten();
    allocations += allocationCount() - before;
    if (times.size() < times.capacity()) times.push_back(took);
    state.SetIterationTime(took);
  }
  SaveDataManagar::Flush();
  std::sort(times.begin(), times.end());
  const auto at = [&](double quantile) {
    return times[static_cast<std::size_t>(quantile * static_cast<double>(times.size() - 1))] * 1e6;
  };
  state.counters["allocs_per_save"] = static_cast<double>(allocations) / state.iterations();
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["worst_us"] = times.back() * 1e6;
  SaveDataManagar::UseDataPath(folder.path());  // the thread ends before the folder goes
}
BENCHMARK_CAPTURE(BM_SaveMainThread, at_once, Writing::atOnce)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMainThread, busy_writer, Writing::busyThread)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// These iterations also wait for their write, outside the measured time, so the count that the
// measured time alone would ask for could take minutes.
BENCHMARK_CAPTURE(BM_SaveMainThread, awake_writer, Writing::awakeThread)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveMainThread, dozing_writer, Writing::dozingThread)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The writer on its own, with files of the inventory's size.
class WriterBench {
 public:
  explicit WriterBench(int keys, engine::BackgroundSavePace pace = {})
      : folder_(bench_.path() / "SaveData"),
        writer_(std::make_unique<engine::BackgroundSaveWriter>(
            engine::BackgroundSaveWriter::writeFile, pace)) {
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
  std::unique_ptr<engine::BackgroundSaveWriter> writer_;
};

// From handing one text to a writer with nothing else to do until the file is renamed and the
// folder synced: how long a save stays in memory only. Flushed, the caller waits for it, as a pause
// does; unforced, nobody does, as in play, and the thread takes the text up at its next look, awake
// or dozing.
enum class Waiting { flushed, unforcedAwake, unforcedDozing };

void BM_SaveWriterOneWrite(benchmark::State& state, Waiting waiting) {
  engine::BackgroundSavePace pace;
  if (waiting == Waiting::unforcedDozing) pace.stayAwake = std::chrono::milliseconds(0);
  WriterBench bench(1, pace);
  int counter = 0;
  for (auto _ : state) {
    const std::string& text = bench.text(++counter);
    const auto start = Clock::now();
    bench.writer().write(bench.file(0), text);
    if (waiting == Waiting::flushed) {
      bench.writer().flush();
    } else {
      while (bench.writer().counts().written < static_cast<std::uint64_t>(counter)) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    }
    state.SetIterationTime(seconds(Clock::now() - start));
  }
}
BENCHMARK_CAPTURE(BM_SaveWriterOneWrite, flushed, Waiting::flushed)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveWriterOneWrite, unforced_awake, Waiting::unforcedAwake)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveWriterOneWrite, unforced_dozing, Waiting::unforcedDozing)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
