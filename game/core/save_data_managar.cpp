#include "game/core/save_data_managar.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/storage/data_folder.hpp"

namespace {

struct Store {
  std::filesystem::path dataPath;
  engine::SaveFolder folder;

  Store(std::filesystem::path path, std::optional<engine::WriteFault> writeFault)
      : dataPath(std::move(path)), folder(dataPath / "SaveData") {
    folder.setWriteFault(writeFault);
  }
};

// The one piece of state the store has; main thread only, like every caller.
std::optional<Store>& store() {
  static std::optional<Store> instance;
  return instance;
}

std::optional<engine::Json> parseObject(const std::string& text) {
  auto json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  return json;
}

}  // namespace

void SaveDataManagar::UseDataPath(std::filesystem::path dataPath,
                                  std::optional<engine::WriteFault> writeFault) {
  store().emplace(std::move(dataPath), writeFault);
}

const engine::SaveFolder& SaveDataManagar::Folder() {
  auto& current = store();
  if (!current) current.emplace(engine::resolveDataFolder(), std::nullopt);
  return current->folder;
}

std::string SaveDataManagar::DataPath() {
  Folder();
  return store()->dataPath.string();
}

std::string SaveDataManagar::SaveDataPath() {
  return Folder().root().string() + "/";
}

void SaveDataManagar::CheckFolder() {
  Folder().ensureExists();
}

bool SaveDataManagar::CheckData(std::string_view key) {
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
  const auto& folder = Folder();
  if (folder.exists(key)) folder.remove(key);
}

std::optional<engine::Json> SaveDataManagar::ReadObject(std::string_view key) {
  const auto text = Folder().read(key);
  if (!text) {
    engine::log::warn("save \"{}\" cannot be read; using a fresh record", key);
    return std::nullopt;
  }
  auto object = parseObject(*text);
  if (!object) engine::log::warn("save \"{}\" is not a JSON object; using a fresh record", key);
  return object;
}

engine::ReadContext SaveDataManagar::LoadContext(std::string_view key) {
  engine::ReadContext context;
  context.report = [key = std::string(key)](std::string_view pointer, std::string_view message) {
    engine::log::warn("save \"{}\" at {}: {}; keeping the default", key, pointer, message);
  };
  return context;
}

bool SaveDataManagar::WriteObject(std::string_view key, const engine::Json& object) {
  // Replacing invalid UTF-8 keeps a stray byte in a string from throwing out of a save.
  const std::string text = object.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  if (!Folder().write(key, text)) return false;
  OnSaved.raise(std::string(key), object);
  return true;
}
