// The reusable JSON writer must give exactly the library's own compact dump, whatever it wrote
// before.
#include "engine/content/json_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string libraryDump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonTextWriterTest, WritesWhatTheLibraryDumpsForEveryKindOfValue) {
  Json nested = Json::parse(R"({"a":{"b":[1,{"c":null}],"d":[]},"e":{}})");
  const std::vector<Json> values = {
      Json::parse(R"({"amount":12,"resourceName":"Wood"})"),
      nested,
      Json(0.1),
      Json(1e300),
      Json(-0.0),
      Json(18446744073709551615ull),
      Json(-9223372036854775807ll - 1),
      Json("quote \" backslash \\ tab \t line\nΩ 木"),
      Json(std::string("bad \xff\xfe byte")),  // invalid UTF-8 is replaced, not thrown
      Json(true),
      Json(),
  };
  JsonTextWriter writer;
  // Long values first and short ones after, so leftovers of an earlier text would show.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Json& value : values) {
      EXPECT_EQ(writer.write(value), libraryDump(value)) << libraryDump(value);
    }
  }
}

}  // namespace
}  // namespace engine
