#include "game/core/save_owner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "../../engine/storage/temp_folder.hpp"
#include "../../engine/support/log_capture.hpp"
#include "engine/storage/atomic_file.hpp"

namespace {

struct OwnedProgress {
  int levelNumber = 0;

  static constexpr auto fields() {
    return std::tuple{engine::field("levelNumber", &OwnedProgress::levelNumber)};
  }
};

// Every owner starts the same way: the clear-data switch first, then the file, then its own
// fresh record, saved at once unless the owner saves it itself.
TEST(LoadOrSeedTest, ClearsLoadsOrSeedsAsTheSwitchAndTheFileSay) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // the key's file before
    bool clearData;
    SeedSave seedSave;
    int started;                       // the record's level number the owner starts from
    bool seeded;                       // whether the owner's fresh record was asked for
    std::optional<std::string> after;  // the key's file afterwards
  };
  const std::string saved = R"({"levelNumber":3})";
  const std::string fresh = R"({"levelNumber":7})";
  const Case cases[] = {
      {"no file", std::nullopt, false, SeedSave::now, 7, true, fresh},
      {"no file, the owner saves", std::nullopt, false, SeedSave::byOwner, 7, true, std::nullopt},
      {"a file", saved, false, SeedSave::now, 3, false, saved},
      {"a file under the clear-data switch", saved, true, SeedSave::now, 7, true, fresh},
      {"a file under the switch, the owner saves", saved, true, SeedSave::byOwner, 7, true,
       std::nullopt},
      {"a damaged file", std::string("{"), false, SeedSave::now, 7, true, fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test_support::TempFolder temp;
    engine::test_support::LogCapture log;
    const std::filesystem::path file = temp.path() / "data/SaveData/Progress.json";
    if (c.file) {
      std::filesystem::create_directories(file.parent_path());
      std::string error;
      ASSERT_TRUE(engine::writeFileAtomically(file, *c.file, error)) << error;
    }
    SaveDataManagar::UseDataPath(temp.path() / "data");
    bool seeded = false;
    const OwnedProgress started = LoadOrSeed<OwnedProgress>(
        "Progress", c.clearData,
        [&] {
          seeded = true;
          return OwnedProgress{7};
        },
        c.seedSave);
    EXPECT_EQ(started.levelNumber, c.started);
    EXPECT_EQ(seeded, c.seeded);
    EXPECT_EQ(engine::readFile(file), c.after);
  }
}

}  // namespace
