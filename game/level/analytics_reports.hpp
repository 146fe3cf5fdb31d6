/*
 * Defines plain data records that describe themselves through a static fields() list and a helper
 * that serialises them. Each list pairs a report key with a member, and derived records join their
 * base's list in front of their own. A caller fills a record, for a watched ad also calling
 * SetLevelData, and passes it to Json::GetClassToJson for the text.
 */
#pragma once
// The records behind the game's JSON analytics reports, and the helper that turns them into text.
// Member order is the order the reports show, inherited members first.
#include <string>
#include <tuple>

#include "engine/content/codec.hpp"
#include "engine/content/fields.hpp"
#include "engine/services/reachability.hpp"

// Every member has a default, so a default-constructed record holds zeros, false and empty strings
// rather than indeterminate values.
class Level {
 public:
  int levelNumber = 0;
  std::string levelName;
  int levelCount = 0;
  std::string levelDiff;
  int levelLoop = 0;
  bool levelRandom = false;
  std::string levelType;
  std::string gameMode;

  Level() = default;
  Level(int levelNumber, std::string levelName, int levelCount, std::string levelDiff,
        int levelLoop, bool levelRandom, std::string levelType, std::string gameMode);

  // The quoted names are the keys and are separate from the member names: renaming a member leaves
  // the report unchanged, while editing a string changes it. A new member must also be added here
  // to be listed.
  static constexpr auto fields() {
    return std::tuple{engine::field("levelNumber", &Level::levelNumber),
                      engine::field("levelName", &Level::levelName),
                      engine::field("levelCount", &Level::levelCount),
                      engine::field("levelDiff", &Level::levelDiff),
                      engine::field("levelLoop", &Level::levelLoop),
                      engine::field("levelRandom", &Level::levelRandom),
                      engine::field("levelType", &Level::levelType),
                      engine::field("gameMode", &Level::gameMode)};
  }
};

class LevelStart : public Level {
 public:
  using Level::Level;
  // Joining an empty tuple adds nothing, so this record has the same eight fields as Level. Fields
  // of its own would go into that second tuple.
  static constexpr auto fields() { return std::tuple_cat(Level::fields(), std::tuple<>{}); }
};

class AdsVideoAvailable {
 public:
  std::string ad_type;
  std::string placement;
  std::string result;
  bool connection = false;

  AdsVideoAvailable() = default;
  AdsVideoAvailable(std::string ad_type, std::string placement, std::string result,
                    bool connection);

  // The keys here use underscores, unlike those of Level, and a reader of the reports has to match
  // each style exactly.
  static constexpr auto fields() {
    return std::tuple{engine::field("ad_type", &AdsVideoAvailable::ad_type),
                      engine::field("placement", &AdsVideoAvailable::placement),
                      engine::field("result", &AdsVideoAvailable::result),
                      engine::field("connection", &AdsVideoAvailable::connection)};
  }
};

// The same four fields as its base under a type of its own, with the base's constructors
// inherited.
class AdsVideoStart : public AdsVideoAvailable {
 public:
  using AdsVideoAvailable::AdsVideoAvailable;
  static constexpr auto fields() {
    return std::tuple_cat(AdsVideoAvailable::fields(), std::tuple<>{});
  }
};

// Built in two steps: the inherited constructor sets the four ad fields, and SetLevelData fills
// the rest. Until then the level part holds its defaults, for example level_number 0 and empty
// names.
class AdsVideoWatch : public AdsVideoAvailable {
 public:
  int level_number = 0;
  std::string level_name;
  int level_count = 0;
  std::string level_diff;
  int level_loop = 0;
  bool level_random = false;
  std::string level_type;

  using AdsVideoAvailable::AdsVideoAvailable;

  void SetLevelData(int level_number, std::string level_name, int level_count,
                    std::string level_diff, int level_loop, bool level_random,
                    std::string level_type);

  // Eleven fields in all: the four of the ad first, then these seven. The level keys are spelled
  // differently from those in Level, so the two lists cannot be shared.
  static constexpr auto fields() {
    return std::tuple_cat(AdsVideoAvailable::fields(),
                          std::tuple{engine::field("level_number", &AdsVideoWatch::level_number),
                                     engine::field("level_name", &AdsVideoWatch::level_name),
                                     engine::field("level_count", &AdsVideoWatch::level_count),
                                     engine::field("level_diff", &AdsVideoWatch::level_diff),
                                     engine::field("level_loop", &AdsVideoWatch::level_loop),
                                     engine::field("level_random", &AdsVideoWatch::level_random),
                                     engine::field("level_type", &AdsVideoWatch::level_type)});
  }
};

class RateUs {
 public:
  int rate = 0;

  RateUs() = default;
  // Explicit, so that a bare int does not turn into a report by accident.
  explicit RateUs(int rate) : rate(rate) {}

  static constexpr auto fields() { return std::tuple{engine::field("rate", &RateUs::rate)}; }
};

class Json {
 public:
  // Only static functions live here, so creating an instance is ruled out at compile time.
  Json() = delete;

  // Indented, so that a report reads the same as the saved records it mirrors.
  template <class T>
  static std::string GetClassToJson(const T& data) {
    // T is deduced from the argument's static type. An AdsVideoWatch passed as a reference to
    // AdsVideoAvailable is therefore treated as the base type, and its level fields are not part
    // of that type's list.
    return engine::toJson(data).dump(4);
  }

  // The service is passed in by the caller, so no state is kept here and each call asks it afresh.
  static bool CheckInternetConnection(const engine::ReachabilityService& reachability);
};
