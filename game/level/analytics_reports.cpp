/*
 * Fills the report records and answers whether the network is reachable. Strings are taken by
 * value and moved into the members, so a caller passing a temporary pays for no extra copy.
 */
#include "game/level/analytics_reports.hpp"

#include <utility>

// The level number, count and loop are all ints, so swapped arguments would compile without an
// error; keep to the declared order.
Level::Level(int levelNumber, std::string levelName, int levelCount, std::string levelDiff,
             int levelLoop, bool levelRandom, std::string levelType, std::string gameMode)
    : levelNumber(levelNumber),
      levelName(std::move(levelName)),
      levelCount(levelCount),
      levelDiff(std::move(levelDiff)),
      levelLoop(levelLoop),
      levelRandom(levelRandom),
      levelType(std::move(levelType)),
      gameMode(std::move(gameMode)) {}

AdsVideoAvailable::AdsVideoAvailable(std::string ad_type, std::string placement, std::string result,
                                     bool connection)
    : ad_type(std::move(ad_type)),
      placement(std::move(placement)),
      result(std::move(result)),
      connection(connection) {}

// The parameters hide members of the same name, hence this-> on each assignment. The four ad
// fields set by the constructor are left alone.
void AdsVideoWatch::SetLevelData(int level_number, std::string level_name, int level_count,
                                 std::string level_diff, int level_loop, bool level_random,
                                 std::string level_type) {
  this->level_number = level_number;
  this->level_name = std::move(level_name);
  this->level_count = level_count;
  this->level_diff = std::move(level_diff);
  this->level_loop = level_loop;
  this->level_random = level_random;
  this->level_type = std::move(level_type);
}

bool Json::CheckInternetConnection(const engine::ReachabilityService& reachability) {
  return reachability.reachable();
}
