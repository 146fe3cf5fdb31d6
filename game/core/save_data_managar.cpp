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
  if (auto& current = StoreSlot())
    current->writer = std::make_unique<engine::ImmediateSaveWriter>();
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
  const auto& folder = Folder();
  if (!folder.exists(key)) return false;
  const auto text = folder.read(key);
  if (!text) {
    engine::log::error("save \"{}\" exists but cannot be read", key);
    return false;
  }
  if (parseObject(*text)) return true;
  folder.setAside(key);
  engine::log::warn("save \"{}\" is damaged; set aside as .corrupt, starting afresh", key);
  return false;
}

void SaveDataManagar::Clear(std::string_view key) {
  Settle(key);  // or a text still waiting would bring the file back
  const auto& folder = Folder();
  if (folder.exists(key)) folder.remove(key);
}

std::optional<engine::Json> SaveDataManagar::ReadObject(std::string_view key) {
  Settle(key);
  const auto text = Folder().read(key);
  if (!text) {
    engine::reportBadData(savePlace(key), "cannot be read; using a fresh record");
    return std::nullopt;
  }
  auto object = parseObject(*text);
  if (!object) engine::reportBadData(savePlace(key), "not a JSON object; using a fresh record");
  return object;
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
