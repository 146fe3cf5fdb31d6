/*
 * Turns settings JSON into a ServiceSettings by looking up each member's name in a table of member
 * pointers. loadServiceSettings reads the file and passes its text to parseServiceSettings, which
 * starts from an all-unset object and fills in only what it recognises.
 */
#include "engine/services/service_settings.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {

namespace {

struct Member {
  std::string_view name;
  Secret ServiceSettings::*secret;
};

// A new setting needs a row here, or its JSON member is reported as unknown; the formatter in the
// header lists the settings separately.
constexpr std::array kMembers{
    Member{"rewardedVideoUnitId", &ServiceSettings::rewardedVideoUnitId},
    Member{"analyticsKey", &ServiceSettings::analyticsKey},
    Member{"analyticsEndpoint", &ServiceSettings::analyticsEndpoint},
};

const Member* memberNamed(std::string_view name) {
  for (const Member& member : kMembers) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

}  // namespace

std::filesystem::path serviceSettingsFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "services.json";
}

ServiceSettings parseServiceSettings(std::string_view text, std::string_view origin) {
  ServiceSettings settings;
  // No exceptions: a parser's message quotes the text around the fault, which may be a key.
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    reportBadData(origin, "not a JSON object; every service identifier stays unset");
    return settings;
  }
  for (const auto& item : json.items()) {
    const std::string& name = item.key();
    const auto& value = item.value();
    const Member* member = memberNamed(name);
    if (member == nullptr) {
      reportBadData(origin, "unknown member \"{}\" is ignored", name);
    } else if (!value.is_string()) {
      reportBadData(origin, "\"{}\" must be a string; it stays unset", name);
    } else {
      // An empty string is accepted but leaves isSet() false, the same as an absent member.
      settings.*member->secret = Secret(value.get<std::string>());
    }
  }
  return settings;
}

ServiceSettings loadServiceSettings(const std::filesystem::path& file) {
  std::error_code ignored;
  ServiceSettings settings;
  // readFile gives nothing for both a missing and an unreadable file, so this check keeps a
  // missing one from being reported as bad data.
  if (std::filesystem::exists(file, ignored)) {
    if (const std::optional<std::string> text = readFile(file)) {
      settings = parseServiceSettings(*text, file.string());
    } else {
      reportBadData(file.string(), "cannot be read; every service identifier stays unset");
    }
  }
  log::info("Service settings ({}): {}", file.string(), settings);
  return settings;
}

}  // namespace engine
