/*
 * Pins down the file name that saveFileNameFor gives a save key. A table pairs keys with expected
 * names: plain characters and well-formed UTF-8 letters and symbols pass through, other bytes
 * become a percent sign with two upper-case hex digits, and .json is appended. A second test
 * covers the keys that yield no name at all.
 */
#include "engine/storage/save_key.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SaveKey, KeepsSafeCharactersAndEscapesEveryOtherByte) {
  struct Case {
    std::string_view key;
    std::string_view file;
  };
  // Some literals are split after a hex escape because the next letter is itself a hex digit: in
  // "\xA0break" the b would be read as part of the escape.
  const Case cases[] = {
      {"weapon_damageSword", "weapon_damageSword.json"},
      {"Shop_Exchange_wood_gold 2-b", "Shop_Exchange_wood_gold 2-b.json"},
      {"../x", "%2E%2E%2Fx.json"},
      {"a/b", "a%2Fb.json"},
      {"a\\b:c", "a%5Cb%3Ac.json"},
      {"100%", "100%25.json"},  // so "a/b" and "a%2Fb" stay two files
      {"a%2Fb", "a%252Fb.json"},
      {"tab\there", "tab%09here.json"},
      {std::string_view("nul\0x", 5), "nul%00x.json"},
      {"Straße_Öl", "Straße_Öl.json"},
      {"木材", "木材.json"},
      {"\xF0\x9F\x92\x8E", "\xF0\x9F\x92\x8E.json"},  // four-byte character
      {"no\xC2\xA0"
       "break",
       "no%C2%A0break.json"},  // no-break space
      {"line\xE2\x80\xA8"
       "end",
       "line%E2%80%A8end.json"},    // line separator
      {"\xC2\x85", "%C2%85.json"},  // C1 control
      {"bad\xFF", "bad%FF.json"},
      {"\xC0\xAF", "%C0%AF.json"},                // overlong "/"
      {"\xED\xA0\x80", "%ED%A0%80.json"},         // surrogate
      {"\xF4\x90\x80\x80", "%F4%90%80%80.json"},  // beyond U+10FFFF
      {"cut\xE6\x9C", "cut%E6%9C.json"},          // truncated sequence
      {"\xE6x\x9C", "%E6x%9C.json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saveFileNameFor(c.key), std::string(c.file)) << c.key;
  }
}

TEST(SaveKey, RefusesKeysThatNameNoFile) {
  for (const std::string_view key : {"", ".", ".."}) {
    EXPECT_EQ(saveFileNameFor(key), std::nullopt) << "'" << key << "'";
  }
  // Three dots are an ordinary key, so each one becomes %2E.
  EXPECT_EQ(saveFileNameFor("..."), "%2E%2E%2E.json");
}

}  // namespace
}  // namespace engine
