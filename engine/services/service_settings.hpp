#pragma once
// The identifiers and keys the outside services take. They live in "services.json" in the user's
// data folder, never in the build or the content, and are read once at start-up:
//
//   {"rewardedVideoUnitId": "...", "analyticsKey": "...", "analyticsEndpoint": "..."}
//
// Every member is optional. Nothing here is ever logged: the settings format as which members
// are set, and problems with the file are reported by member name and position only.
#include <fmt/format.h>

#include <filesystem>
#include <string_view>

#include "engine/services/secret.hpp"

namespace engine {

struct ServiceSettings {
  Secret rewardedVideoUnitId;
  Secret analyticsKey;
  Secret analyticsEndpoint;
};

std::filesystem::path serviceSettingsFile(const std::filesystem::path& dataFolder);

// A missing file leaves everything unset; a file that is no JSON object, a member that is not a
// string and a member this does not know are warned about and skipped. Logs what is set.
ServiceSettings loadServiceSettings(const std::filesystem::path& file);
// The same from text already read; `origin` names it in warnings.
ServiceSettings parseServiceSettings(std::string_view text, std::string_view origin);

}  // namespace engine

template <>
struct fmt::formatter<engine::ServiceSettings> : fmt::formatter<std::string_view> {
  auto format(const engine::ServiceSettings& settings, fmt::format_context& context) const {
    return fmt::format_to(
        context.out(), "rewarded video unit id {}, analytics key {}, analytics endpoint {}",
        settings.rewardedVideoUnitId, settings.analyticsKey, settings.analyticsEndpoint);
  }
};
