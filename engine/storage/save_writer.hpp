#pragma once
// How save texts reach their files. A save hands its key's text to a writer; the writer decides
// when the text is written, and every way of writing replaces the file whole (save_folder.hpp).
#include <string_view>

#include "engine/storage/save_folder.hpp"

namespace engine {

// Called from one thread (the game's). A file handed to a writer must stay alive, at the same
// address, for as long as the writer does.
class SaveWriter {
 public:
  virtual ~SaveWriter() = default;

  // Takes the text `file` is to hold; the writer keeps its own copy. False when the text is
  // known not to have reached the disk (a write made at once that failed, logged).
  virtual bool write(const SaveFile& file, std::string_view text) = 0;
  // Returns once no text of `file` waits or is being written, so that the file on disk is the
  // newest text it was given (or, after a failed write, the one before).
  virtual void settle(const SaveFile& file) = 0;
  // Returns once every text taken so far is written or has failed.
  virtual void flush() = 0;
};

// Writes each text before `write` returns, on the calling thread.
class ImmediateSaveWriter final : public SaveWriter {
 public:
  bool write(const SaveFile& file, std::string_view text) override { return file.write(text); }
  void settle(const SaveFile&) override {}
  void flush() override {}
};

}  // namespace engine
