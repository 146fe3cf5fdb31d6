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
//
// No save replaces what a player had unread: a file that is damaged, unreadable or not a file
// at all is quarantined (save_folder.hpp) when CheckData meets it, and one whose Load did not
// keep every member as the file had it is copied there before the first Save over it. A file
// that can be neither read nor moved is left alone, and its key is not saved in this run.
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
  // Whether the key holds a record. A file that is not a JSON object, cannot be read or is not
  // a file is set aside as "<file>.corrupt-<n>" and answers false, so its owner starts afresh
  // instead of failing each start.
  static bool CheckData(std::string_view key);

  // A record filled from the key's file. Members that are missing or do not fit keep the
  // constructor's value; those that do not fit are logged. When the record, written back, is
  // not what the file holds (members unknown, missing or changed), the key remembers the file's
  // text to set it aside before its next Save.
  template <class T>
  static T Load(std::string_view key) {
    T record{};
    if (auto read = ReadObject(key)) {
      engine::ReadContext context = LoadContext(key);
      engine::fromJson(read->object, record, context);
      engine::Json loaded;
      engine::Codec<T>::write(record, loaded);
      NoteWhatLoadKept(key, std::move(*read), loaded);
    }
    return record;
  }

  // Takes the record as it is now and has the key's file replaced whole with it, at once or by
  // the writer soon after. A write that fails keeps the old file and is logged; the answer is
  // false when that is known before returning (a refused key, or a failed write made at once).
  // A key whose file could neither be read nor set aside is not saved (false).
  template <class T>
  static bool Save(std::string_view key, const T& data) {
    KeySlot* slot = SlotFor(key);
    if (slot == nullptr || !ReadyToSave(*slot)) return false;
    engine::Codec<T>::write(data, slot->object);
    return Commit(*slot);
  }

  static void Clear(std::string_view key);

  // Test hook: the current store's reads fail from now on (see engine::ReadFault).
  static void UseReadFault(std::optional<engine::ReadFault> fault);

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
    // The file as the last Load read it, while that Load did not keep all of it, and what it
    // did not keep; set aside before the next Save replaces the file.
    std::optional<std::string> unkeptText;
    std::string unkeptMembers;
    bool asideFailureLogged = false;
    // The file could neither be read nor set aside: this run leaves it as it is.
    bool refused = false;
  };
  struct FileObject {
    engine::Json object;
    std::string text;
  };
  struct Store;

  static std::optional<Store>& StoreSlot();
  static Store& CurrentStore();
  static const engine::SaveFolder& Folder();
  // Waits until the key's newest text is on disk.
  static void Settle(std::string_view key);
  static std::optional<FileObject> ReadObject(std::string_view key);
  static engine::ReadContext LoadContext(std::string_view key);
  static void NoteWhatLoadKept(std::string_view key, FileObject read, const engine::Json& loaded);
  // Quarantines what stands at the key's file, or refuses the key for the run when it cannot.
  static void SetAside(std::string_view key, std::string_view what);
  // Null (logged) for a key that cannot name a file.
  static KeySlot* SlotFor(std::string_view key);
  // Whether the key may be saved now; sets aside a file its last Load did not keep whole first.
  static bool ReadyToSave(KeySlot& slot) {
    return !slot.refused && (!slot.unkeptText || SetUnkeptAside(slot));
  }
  static bool SetUnkeptAside(KeySlot& slot);
  static bool Commit(KeySlot& slot);
};
