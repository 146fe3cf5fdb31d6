#include "engine/storage/background_save_writer.hpp"

#include <exception>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

BackgroundSaveWriter::BackgroundSaveWriter()
    : BackgroundSaveWriter(
          [](const SaveFile& file, std::string_view text) { return file.write(text); }) {}

BackgroundSaveWriter::BackgroundSaveWriter(WriteStep step)
    : step_(std::move(step)), thread_([this] { run(); }) {}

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
  bool wakeThread = false;
  {
    std::lock_guard lock(mutex_);
    entry.waiting.assign(text);
    ++counts_.taken;
    if (!entry.queued) {
      entry.queued = true;
      (tail_ != nullptr ? tail_->next : head_) = &entry;
      tail_ = &entry;
      wakeThread = true;
    }
  }
  if (wakeThread) wake_.notify_one();
  return true;
}

void BackgroundSaveWriter::settle(const SaveFile& file) {
  const auto found = entries_.find(&file);
  if (found == entries_.end()) return;
  const Entry& entry = found->second;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !entry.queued && current_ != &entry; });
}

void BackgroundSaveWriter::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return head_ == nullptr && current_ == nullptr; });
}

BackgroundSaveWriter::Counts BackgroundSaveWriter::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

void BackgroundSaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return head_ != nullptr || stopping_; });
    if (head_ == nullptr) return;  // stopping, and nothing waits any more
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
