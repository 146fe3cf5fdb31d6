#pragma once
// The game's save store: one compact JSON file per key in "<data folder>/SaveData/". Every owner
// of persistent state calls it directly with its own key and record; there is no save game, no
// index and no cache of what was saved.
//
// Keys are saved in play (every hit saves the inventory), so each key keeps what its saves reuse:
// its file's names, its last record as JSON and its text buffer. Saving a key again then
// allocates nothing.
//
// Save turns the record into text at once and hands the text to a save writer (save_writer.hpp),
// which may write it later: the app's writes on a thread of its own, so that the disk's work
// stays out of the frame. CheckData, Load and Clear of a key first wait until its newest text is
// on disk, so a Load after a Save of the same key still returns what was saved.
//
// The store is static: its state is the folder and writer, fixed for the run by UseDataPath, and
// those per-key buffers. Without that call the first use settles on the default data folder and
// writes each save at once.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/codec.hpp"
#include "engine/content/json_text.hpp"
#include "engine/core/event.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/save_folder.hpp"
#include "engine/storage/save_writer.hpp"

class SaveDataManagar {
 public:
  SaveDataManagar() = delete;

  // The app calls this once at start-up with its data folder; tests call it once per test.
  // `writeFault` makes every write fail part way, for tests of failed saves. Saves are written
  // at once.
  static void UseDataPath(std::filesystem::path dataPath,
                          std::optional<engine::WriteFault> writeFault = std::nullopt);
  // As above, with saves written by `writer` (the app's has a thread of its own). The store set
  // up before writes what still waits first.
  static void UseDataPath(std::filesystem::path dataPath,
                          std::unique_ptr<engine::SaveWriter> writer,
                          std::optional<engine::WriteFault> writeFault = std::nullopt);
  // Returns once every save handed over so far is on disk or has failed. The app calls it where
  // a kill must not lose progress: the app paused or losing focus, a world unloaded, the end.
  static void Flush();
  // Flushes, then writes later saves at once, so that no writer's thread outlives the app.
  static void EndBackgroundWriting();

  static std::string DataPath();
  static std::string SaveDataPath();  // DataPath followed by "/SaveData/"

  static void CheckFolder();
  // Whether the key holds a record. A file that is not a JSON object is set aside as
  // "<file>.corrupt" and answers false, so its owner starts afresh instead of failing each start.
  static bool CheckData(std::string_view key);

  // A record filled from the key's file. Members that are missing or do not fit keep the
  // constructor's value; those that do not fit are logged.
  template <class T>
  static T Load(std::string_view key) {
    T record{};
    if (const auto object = ReadObject(key)) {
      engine::ReadContext context = LoadContext(key);
      engine::fromJson(*object, record, context);
    }
    return record;
  }

  // Takes the record as it is now and has the key's file replaced whole with it, at once or by
  // the writer soon after. A write that fails keeps the old file and is logged; the answer is
  // false when that is known before returning (a refused key, or a failed write made at once).
  template <class T>
  static bool Save(std::string_view key, const T& data) {
    KeySlot* slot = SlotFor(key);
    if (slot == nullptr) return false;
    engine::Codec<T>::write(data, slot->object);
    return Commit(*slot);
  }

  static void Clear(std::string_view key);

  // Raised for every save that Save answers true for, with the record saved, when it is
  // handed to the writer (on the game's thread, in save order, before the background writer has
  // written it). Traces and tests watch saves through it.
  static inline engine::Event<const std::string&, const engine::Json&> OnSaved;

 private:
  // What saving one key reuses from save to save.
  struct KeySlot {
    explicit KeySlot(engine::SaveFile savedTo) : file(std::move(savedTo)) {}
    engine::SaveFile file;
    engine::Json object;
    engine::JsonTextWriter text;
  };
  struct Store;

  static std::optional<Store>& StoreSlot();
  static Store& CurrentStore();
  static const engine::SaveFolder& Folder();
  // Waits until the key's newest text is on disk.
  static void Settle(std::string_view key);
  static std::optional<engine::Json> ReadObject(std::string_view key);
  static engine::ReadContext LoadContext(std::string_view key);
  // Null (logged) for a key that cannot name a file.
  static KeySlot* SlotFor(std::string_view key);
  static bool Commit(KeySlot& slot);
};
