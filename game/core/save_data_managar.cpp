#include "game/core/save_data_managar.hpp"

#include <utility>

#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/data_folder.hpp"

struct SaveDataManagar::Store {
  std::filesystem::path dataPath;
  engine::SaveFolder folder;
  std::map<std::string, KeySlot, std::less<>> slots;  // they write through `folder`
  // Last, so that it goes first: it writes what still waits into the slots' files.
  std::unique_ptr<engine::SaveWriter> writer;

  Store(std::filesystem::path path, std::unique_ptr<engine::SaveWriter> writesBy,
        std::optional<engine::WriteFault> writeFault)
      : dataPath(std::move(path)), folder(dataPath / "SaveData"), writer(std::move(writesBy)) {
    folder.setWriteFault(writeFault);
    // Left by a run killed while writing; the writer has been given nothing yet.
    folder.removeUnfinishedWrites();
  }
  ~Store() {
    writer.reset();  // writes what still waits
    closeFailures();
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Once no writer thread writes the files any more.
  void closeFailures() const {
    for (const auto& [key, slot] : slots) slot.file.closeFailures();
  }
};

namespace {

// How a save is named in warnings: by its key, which is what the game knows it by.
std::string savePlace(std::string_view key) {
  return fmt::format("save \"{}\"", key);
}

std::optional<engine::Json> parseObject(const std::string& text) {
  auto json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  return json;
}

// The members of `file` that `loaded` (the record read from it, written back) does not hold as
// they were: unknown to the record, missing from the file (the record's default taken), or read
// as another value (a default kept, a number changed). Empty when the load kept the file whole.
std::string membersNotKept(const engine::Json& file, const engine::Json& loaded) {
  std::string members;
  const auto note = [&](std::string_view name, std::string_view how) {
    if (!members.empty()) members += ", ";
    members += fmt::format("\"{}\" ({})", name, how);
  };
  for (const auto& [name, value] : file.items()) {
    const auto found = loaded.find(name);
    if (found == loaded.end()) {
      note(name, "unknown, dropped");
    } else if (*found != value) {
      note(name, "not read as it was");
    }
  }
  for (const auto& [name, value] : loaded.items()) {
    if (!file.contains(name)) note(name, "missing, default taken");
  }
  return members;
}

}  // namespace

// The one piece of state the store has; main thread only, like every caller (a background
// writer's thread sees only the texts handed to it).
std::optional<SaveDataManagar::Store>& SaveDataManagar::StoreSlot() {
  static std::optional<Store> instance;
  return instance;
}

void SaveDataManagar::UseDataPath(std::filesystem::path dataPath,
                                  std::optional<engine::WriteFault> writeFault) {
  UseDataPath(std::move(dataPath), std::make_unique<engine::ImmediateSaveWriter>(), writeFault);
}

void SaveDataManagar::UseDataPath(std::filesystem::path dataPath,
                                  std::unique_ptr<engine::SaveWriter> writer,
                                  std::optional<engine::WriteFault> writeFault) {
  if (!ISLAND_INVARIANT(writer != nullptr))
    writer = std::make_unique<engine::ImmediateSaveWriter>();
  // The store replaced goes first, its writer writing what still waits.
  StoreSlot().emplace(std::move(dataPath), std::move(writer), writeFault);
}

SaveDataManagar::Store& SaveDataManagar::CurrentStore() {
  auto& current = StoreSlot();
  if (!current) {
    current.emplace(engine::resolveDataFolder(), std::make_unique<engine::ImmediateSaveWriter>(),
                    std::nullopt);
  }
  return *current;
}

void SaveDataManagar::Flush() {
  if (auto& current = StoreSlot()) current->writer->flush();
}

void SaveDataManagar::EndBackgroundWriting() {
  // The writer being replaced writes what still waits before it goes.
  if (auto& current = StoreSlot()) {
    current->writer = std::make_unique<engine::ImmediateSaveWriter>();
    current->closeFailures();
  }
}

void SaveDataManagar::UseReadFault(std::optional<engine::ReadFault> fault) {
  CurrentStore().folder.setReadFault(fault);
}

void SaveDataManagar::Settle(std::string_view key) {
  auto& store = CurrentStore();
  if (const auto found = store.slots.find(key); found != store.slots.end()) {
    store.writer->settle(found->second.file);
  }
}

const engine::SaveFolder& SaveDataManagar::Folder() {
  return CurrentStore().folder;
}

std::string SaveDataManagar::DataPath() {
  return CurrentStore().dataPath.string();
}

std::string SaveDataManagar::SaveDataPath() {
  return Folder().root().string() + "/";
}

void SaveDataManagar::CheckFolder() {
  Folder().ensureExists();
}

bool SaveDataManagar::CheckData(std::string_view key) {
  Settle(key);
  auto& slots = CurrentStore().slots;
  if (const auto found = slots.find(key); found != slots.end() && found->second.refused) {
    return false;  // said so when it was refused
  }
  const auto& folder = Folder();
  switch (folder.entry(key)) {
    case engine::SaveEntry::none:
      return false;
    case engine::SaveEntry::other:
      SetAside(key, "is not a file");
      return false;
    case engine::SaveEntry::file:
      break;
  }
  const auto text = folder.read(key);
  if (!text) {
    SetAside(key, "exists but cannot be read");
    return false;
  }
  if (parseObject(*text)) return true;
  SetAside(key, "is damaged");
  return false;
}

void SaveDataManagar::SetAside(std::string_view key, std::string_view what) {
  KeySlot* slot = SlotFor(key);
  if (slot != nullptr && slot->refused) return;  // said so when it was refused
  std::string error;
  if (const auto name = Folder().setAside(key, error)) {
    engine::log::warn("save \"{}\" {}; set aside as {}, starting afresh", key, what, *name);
    return;
  }
  if (slot != nullptr) slot->refused = true;
  engine::log::error(
      "save \"{}\" {} and cannot be set aside ({}); it is left as it is and not saved in this "
      "run",
      key, what, error);
}

void SaveDataManagar::Clear(std::string_view key) {
  Settle(key);  // or a text still waiting would bring the file back
  const auto& folder = Folder();
  if (folder.exists(key)) folder.remove(key);
  auto& slots = CurrentStore().slots;
  if (const auto found = slots.find(key);
      found != slots.end() && folder.entry(key) == engine::SaveEntry::none) {
    KeySlot& slot = found->second;
    slot.refused = false;  // nothing left to keep
    slot.unkeptText.reset();
  }
}

// Callers check first; one that did not still must not have the file replaced unread.
std::optional<SaveDataManagar::FileObject> SaveDataManagar::ReadObject(std::string_view key) {
  Settle(key);
  const auto& folder = Folder();
  auto text = folder.read(key);
  if (!text) {
    switch (folder.entry(key)) {
      case engine::SaveEntry::none:
        engine::reportBadData(savePlace(key), "cannot be read; using a fresh record");
        break;
      case engine::SaveEntry::other:
        SetAside(key, "is not a file");
        break;
      case engine::SaveEntry::file:
        SetAside(key, "exists but cannot be read");
        break;
    }
    return std::nullopt;
  }
  auto object = parseObject(*text);
  if (!object) {
    SetAside(key, "is damaged");
    return std::nullopt;
  }
  return FileObject{std::move(*object), std::move(*text)};
}

void SaveDataManagar::NoteWhatLoadKept(std::string_view key, FileObject read,
                                       const engine::Json& loaded) {
  KeySlot* slot = SlotFor(key);
  if (slot == nullptr) return;
  slot->unkeptMembers = membersNotKept(read.object, loaded);
  if (slot->unkeptMembers.empty()) {
    slot->unkeptText.reset();
  } else {
    slot->unkeptText = std::move(read.text);
  }
}

bool SaveDataManagar::SetUnkeptAside(KeySlot& slot) {
  const std::string& key = slot.file.key();
  std::string error;
  const auto name = Folder().keepAside(key, *slot.unkeptText, error);
  if (!name) {
    // Tried again at each save; the file stays as it is until its copy is safe.
    if (!slot.asideFailureLogged) {
      engine::log::error(
          "save \"{}\" is not saved: its file holds members its record did not keep ({}), and "
          "they cannot be set aside: {}",
          key, slot.unkeptMembers, error);
      slot.asideFailureLogged = true;
    }
    return false;
  }
  engine::log::warn("save \"{}\" did not keep every member of its file: {}; set aside as {}", key,
                    slot.unkeptMembers, *name);
  slot.unkeptText.reset();
  slot.unkeptMembers.clear();
  slot.asideFailureLogged = false;
  return true;
}

engine::ReadContext SaveDataManagar::LoadContext(std::string_view key) {
  engine::ReadContext context;
  context.report = [key = std::string(key)](std::string_view pointer, std::string_view message) {
    engine::reportBadData(fmt::format("{} at {}", savePlace(key), pointer),
                          "{}; keeping the default", message);
  };
  return context;
}

SaveDataManagar::KeySlot* SaveDataManagar::SlotFor(std::string_view key) {
  auto& slots = CurrentStore().slots;
  if (const auto found = slots.find(key); found != slots.end()) return &found->second;
  auto file = Folder().file(key);
  if (!file) return nullptr;
  return &slots.try_emplace(std::string(key), std::move(*file)).first->second;
}

bool SaveDataManagar::Commit(KeySlot& slot) {
  if (!CurrentStore().writer->write(slot.file, slot.text.write(slot.object))) return false;
  OnSaved.raise(slot.file.key(), slot.object);
  return true;
}
