#pragma once
// A save writer with a thread of its own, so that a save costs the game a copy of its text and
// the disk's work (temporary file, fsync, rename, folder fsync) happens beside the frame.
//
// Each file has at most one text waiting: a newer text replaces one not yet written, so a burst
// of saves of one key costs at most two writes. The texts of a file are written one at a time, in
// the order given. Files are written in the order they began to wait, so a text waits at most for
// one write of each file that was waiting before it, and for the write under way.
//
// Waking a sleeping thread is a system call that cost the game thread about 20 us here, ten times
// the rest of a save. So a save never wakes the thread: it looks for work by itself, often for a
// while after each write, as saves in play come in runs, and seldom once the game stops saving.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/storage/save_writer.hpp"

namespace engine {

// How soon a background writer's thread takes up a text: within `pollPeriod` while it is awake,
// which it is for `stayAwake` after each write, else within `dozePeriod`; in both cases once the
// writes before it are done. A flush or settle wakes it at once.
struct BackgroundSavePace {
  std::chrono::milliseconds pollPeriod{5};
  // Saves in play (hits, payments, walking to the next tree) come closer together than this.
  std::chrono::milliseconds stayAwake{10000};
  // Four looks a second are what a game that saves nothing costs.
  std::chrono::milliseconds dozePeriod{250};
};

class BackgroundSaveWriter final : public SaveWriter {
 public:
  // The write itself, run on the writer's thread; tests replace it to slow writes down or watch
  // them. True when the file was replaced.
  using WriteStep = std::function<bool(const SaveFile&, std::string_view)>;
  static bool writeFile(const SaveFile& file, std::string_view text) { return file.write(text); }

  struct Counts {
    std::uint64_t taken = 0;    // texts handed over
    std::uint64_t written = 0;  // writes that replaced their file
    std::uint64_t failed = 0;   // writes that failed and kept the old file (logged)
  };

  explicit BackgroundSaveWriter(WriteStep step = writeFile, BackgroundSavePace pace = {});
  // Writes what still waits, then stops the thread.
  ~BackgroundSaveWriter() override;
  BackgroundSaveWriter(const BackgroundSaveWriter&) = delete;
  BackgroundSaveWriter& operator=(const BackgroundSaveWriter&) = delete;

  // Always true: a write that fails later shows in the log and in counts(). Leaves the thread to
  // find the text at its next look; allocates only the first time a file is seen and while its
  // text outgrows the largest one it had.
  bool write(const SaveFile& file, std::string_view text) override;
  void settle(const SaveFile& file) override;
  void flush() override;

  Counts counts() const;

 private:
  struct Entry {
    explicit Entry(const SaveFile& savedTo) : file(&savedTo) {}
    const SaveFile* file;
    std::string waiting;    // the next text; guarded by mutex_
    std::string writing;    // the thread's while the entry is current_
    bool queued = false;    // `waiting` holds a text and the entry is in the queue
    Entry* next = nullptr;  // the queue's link
  };

  void run();
  // Until there is work or the writer stops; false when it stops with nothing left to write.
  // Takes the next look at the pace's periods.
  bool waitForWork(std::unique_lock<std::mutex>& lock);
  bool writeOne(Entry& entry);
  // Wakes the thread for a caller about to wait for it. Under mutex_.
  void hurry();

  WriteStep step_;
  BackgroundSavePace pace_;
  // The game's thread alone looks entries up and adds them; the thread reaches them through the
  // queue only. Entries stay where they are as the map grows.
  std::unordered_map<const SaveFile*, Entry> entries_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // someone waits for the writes, or the writer stops
  std::condition_variable done_;  // a write ended
  Entry* head_ = nullptr;         // the entries with a waiting text, oldest first
  Entry* tail_ = nullptr;
  Entry* current_ = nullptr;  // being written
  bool stopping_ = false;
  Counts counts_;
  std::thread thread_;  // last, so that it starts once everything it reads is made
};

}  // namespace engine
