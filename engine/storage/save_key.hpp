#pragma once
// Save keys name files, so they are escaped: a key can never leave the save folder or collide
// with another key's file.
//
// Letters, digits, "_", "-", space and the printable non-ASCII characters of valid UTF-8 stay as
// they are; every other byte becomes "%" and two uppercase hex digits ("a/b" -> "a%2Fb"). As "%"
// is escaped too, two different keys never share a file name.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "<escaped key>.json", or nothing for the keys "", "." and "..", which are refused.
std::optional<std::string> saveFileNameFor(std::string_view key);

}  // namespace engine
