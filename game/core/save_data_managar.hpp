#pragma once
// The game's save store: one compact JSON file per key in "<data folder>/SaveData/". Every owner
// of persistent state calls it directly with its own key and record; there is no save game, no
// index and no cache of what was saved, so a Load after a Save of the same key returns what is on
// disk.
//
// Keys are saved in play (every hit saves the inventory), so each key keeps what its saves reuse:
// its file's names, its last record as JSON and its text buffer. Saving a key again then
// allocates nothing.
//
// The store is static: its state is the folder, fixed for the run by UseDataPath, and those
// per-key buffers. Without that call the first use settles on the default data folder.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/codec.hpp"
#include "engine/content/json_text.hpp"
#include "engine/core/event.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/save_folder.hpp"

class SaveDataManagar {
 public:
  SaveDataManagar() = delete;

  // The app calls this once at start-up with its data folder; tests call it once per test.
  // `writeFault` makes every write fail part way, for tests of failed saves.
  static void UseDataPath(std::filesystem::path dataPath,
                          std::optional<engine::WriteFault> writeFault = std::nullopt);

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

  // Replaces the key's file whole; on failure the old file stays, the error is logged and the
  // answer is false.
  template <class T>
  static bool Save(std::string_view key, const T& data) {
    KeySlot* slot = SlotFor(key);
    if (slot == nullptr) return false;
    engine::Codec<T>::write(data, slot->object);
    return Commit(*slot);
  }

  static void Clear(std::string_view key);

  // Raised after every successful save, for traces.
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
  static std::optional<engine::Json> ReadObject(std::string_view key);
  static engine::ReadContext LoadContext(std::string_view key);
  // Null (logged) for a key that cannot name a file.
  static KeySlot* SlotFor(std::string_view key);
  static bool Commit(KeySlot& slot);
};
