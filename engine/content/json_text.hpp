#pragma once
// Compact JSON text written into a buffer kept between calls: once the buffer has grown to the
// size of the values written, writing allocates nothing. Invalid UTF-8 in strings becomes U+FFFD
// instead of throwing, so a stray byte cannot make a write fail.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/codec.hpp"

namespace engine {

class JsonTextWriter {
 public:
  JsonTextWriter();
  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

  // The text of `value`, as Json::dump gives it with no indent; valid until the next call.
  const std::string& write(const Json& value);

 private:
  std::string text_;  // before the serializer, which appends to it
  // The library's own dump makes a fresh string and output adapter per call; its serializer,
  // kept, reuses both.
  nlohmann::detail::serializer<Json> serializer_;
};

}  // namespace engine
