#pragma once
// A key or identifier of an outside service. It formats as "set" or "not set", so a log line can
// tell whether one is there without ever showing it; value() is for the service that sends it.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  bool isSet() const { return !value_.empty(); }
  const std::string& value() const { return value_; }
  std::string_view describe() const { return isSet() ? "set" : "not set"; }

 private:
  std::string value_;
};

}  // namespace engine

template <>
struct fmt::formatter<engine::Secret> : fmt::formatter<std::string_view> {
  auto format(const engine::Secret& secret, fmt::format_context& context) const {
    return fmt::formatter<std::string_view>::format(secret.describe(), context);
  }
};
