#include "engine/storage/background_save_writer.hpp"

#include <pthread.h>
#include <sched.h>

#include <exception>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// A save is never urgent until a flush asks for it, and the frame always is. A batch thread never
// preempts the thread it shares a processor with when it wakes for a look, yet keeps its share of
// the processor, so the writes do not fall behind.
void yieldToTheGame() {
#ifdef __linux__
  const sched_param parameters{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &parameters);
#endif
}

}  // namespace

BackgroundSaveWriter::BackgroundSaveWriter(WriteStep step, BackgroundSavePace pace)
    : step_(std::move(step)), pace_(pace), thread_([this] { run(); }) {}

BackgroundSaveWriter::~BackgroundSaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool BackgroundSaveWriter::write(const SaveFile& file, std::string_view text) {
  Entry& entry = entries_.try_emplace(&file, file).first->second;
  std::lock_guard lock(mutex_);
  // Room to spare in each of the file's two buffers, so that a record that grows a little (a
  // count gaining a digit) does not make them grow again one after the other.
  if (entry.waiting.capacity() < text.size()) {
    entry.waiting.reserve(2 * text.size());
    // The other buffer is the waiting one after the writer's next swap: grown now too, so that
    // a record saved once in a while does not grow it on its second save, mid-game. The writer
    // only touches it while this entry is its current one.
    if (current_ != &entry) entry.writing.reserve(2 * text.size());
  }
  entry.waiting.assign(text);
  ++counts_.taken;
  if (!entry.queued) {
    entry.queued = true;
    (tail_ != nullptr ? tail_->next : head_) = &entry;
    tail_ = &entry;
  }
  return true;
}

void BackgroundSaveWriter::settle(const SaveFile& file) {
  const auto found = entries_.find(&file);
  if (found == entries_.end()) return;
  const Entry& entry = found->second;
  std::unique_lock lock(mutex_);
  const auto settled = [&] { return !entry.queued && current_ != &entry; };
  if (settled()) return;
  hurry();
  done_.wait(lock, settled);
}

void BackgroundSaveWriter::flush() {
  std::unique_lock lock(mutex_);
  const auto flushed = [&] { return head_ == nullptr && current_ == nullptr; };
  if (flushed()) return;
  hurry();
  done_.wait(lock, flushed);
}

void BackgroundSaveWriter::hurry() {
  if (head_ != nullptr) wake_.notify_one();
}

BackgroundSaveWriter::Counts BackgroundSaveWriter::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

void BackgroundSaveWriter::run() {
  yieldToTheGame();
  std::unique_lock lock(mutex_);
  while (waitForWork(lock)) {
    Entry& entry = *head_;
    head_ = entry.next;
    if (head_ == nullptr) tail_ = nullptr;
    entry.next = nullptr;
    entry.queued = false;
    entry.writing.swap(entry.waiting);  // both keep their capacity for the next texts
    current_ = &entry;
    lock.unlock();
    const bool written = writeOne(entry);
    lock.lock();
    current_ = nullptr;
    ++(written ? counts_.written : counts_.failed);
    done_.notify_all();
  }
}

bool BackgroundSaveWriter::waitForWork(std::unique_lock<std::mutex>& lock) {
  const auto awakeUntil = std::chrono::steady_clock::now() + pace_.stayAwake;
  while (head_ == nullptr && !stopping_) {
    const bool awake = std::chrono::steady_clock::now() < awakeUntil;
    wake_.wait_for(lock, awake ? pace_.pollPeriod : pace_.dozePeriod);
  }
  return head_ != nullptr;  // when stopping, what waits is written first
}

bool BackgroundSaveWriter::writeOne(Entry& entry) {
  // An escaping exception would end the program from this thread; a failed write must not.
  try {
    return step_(*entry.file, entry.writing);
  } catch (const std::exception& error) {
    log::error("save \"{}\" failed, the previous file is kept: {}", entry.file->key(),
               error.what());
    return false;
  }
}

}  // namespace engine
