/*
 * Lets a test walk a hero's collider into crystals and chests and observe what changes in the
 * purse, the pools, the entities and the chest event. SetUp copies content, registers the guard's
 * test type and writes the world file; the test then calls start, which loads once and afterwards
 * relaunches over the same saves. The world text is put together from two builders, one for
 * crystals and one for chests, which splice names and references into JSON. Visits drive the
 * physics by moving the hero and running frames, so each one also advances game time.
 */
#pragma once
// A world "W" with the purse (coins, gold and the four crystal colours), the rare crystal and
// particle pools as authored, the hero's detection volume standing aside, a location "L" that
// lists two placed crystals, a crystal placed without a location, a guard, two chests of the
// authored templates' shape (one guarded, one not) and two unguarded copies of authored chests. A
// test walks the hero into a thing and out again; a journal keeps the chests' announcements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_doubles.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/chest_data.hpp"
#include "game/economy/chest_detect.hpp"
#include "game/economy/chest_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/economy/rare_crystal_move.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/run_state.hpp"
#include "game/world/location_main.hpp"

namespace treasure_test_support {

// Its subscription lasts exactly as long as the object, so no test has to unsubscribe by hand.
class ChestJournal {
 public:
  ChestJournal() { EventManager::OnChest.subscribe(this, &ChestJournal::OnChest); }
  ~ChestJournal() { EventManager::OnChest.unsubscribe(this, &ChestJournal::OnChest); }
  // The event holds this object's address. A copy would not be subscribed itself, yet its
  // destructor would still try to unsubscribe, so copying is ruled out.
  ChestJournal(const ChestJournal&) = delete;
  ChestJournal& operator=(const ChestJournal&) = delete;

  // Hands over the rewards collected so far and leaves the journal empty. A second call with no
  // chest opened in between returns an empty list, which lets a test check that nothing more was
  // announced.
  std::vector<Chest::Data> take() { return std::exchange(rewards_, {}); }

 private:
  void OnChest(const Chest::Data& data) { rewards_.push_back(data); }
  std::vector<Chest::Data> rewards_;
};

class TreasureWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;
  // Names the entity that marks the resting place, so visit() and the world file share one
  // position.
  static constexpr const char* kAside = "Aside";

  void SetUp() override {
    SaveDataManagar::UseDataPath(run_.root() / "data");
    ResetRunState();
    // This shared copy comes first; the loop below adds the crystal, chest and effect files that
    // this world names.
    run_.copyBuildSiteContent(/*withRareCrystals=*/true);
    for (const char* folder : {"templates", "config"}) {
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Rare") || name.starts_with("T_Chest") ||
               name.starts_with("T_Fx") || name.starts_with("Chest_") ||
               name.starts_with("Mat_Rare") || name.starts_with("Mat_Chest");
      });
    }
    // The guard in the world file is of this type, so it must be known before the content is
    // loaded.
    run_.types().component<unit_test_support::TestMain>();
    writeWorld();
  }
  // Run state is static and would otherwise carry over into the next test.
  void TearDown() override { ResetRunState(); }

  // The first run loads the content; later ones are relaunches over the same data folder.
  ::testing::AssertionResult start() {
    if (loaded_) {
      run_.restart(kFrame);
    } else {
      auto started = run_.start(kFrame);
      // On failure the pointers stay null and loaded_ stays false, so the caller has to assert the
      // result before using either.
      if (!started) return started;
      loaded_ = true;
    }
    // Looked up after every launch, since a restart leaves the earlier pointers referring to the
    // previous world.
    purse = world().findFirst<GameResourceManager>(true);
    pools = world().findFirst<PoolManager>(true);
    guard = world().findEntity("Guard")->getComponent<unit_test_support::TestMain>();
    return ::testing::AssertionSuccess();
  }

  engine::World& world() { return run_.world(); }
  engine::Runtime& runtime() { return run_.runtime(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime().frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Takes the parents into account: a thing whose own flag is on still counts as inactive under a
  // parent that is off. The path has to exist.
  bool active(const char* path) { return world().findEntity(path)->activeInHierarchy(); }
  void writeSave(const std::string& key, const std::string& text) {
    // Writes below the data path given in SetUp, so the next launch works over this file.
    run_.write("data/SaveData/" + key + ".json", text);
  }

  // The hero stands at the point for a few frames (the contact is made on a physics step), then
  // steps aside again.
  void visit(const glm::vec3& point) {
    engine::Transform& hero = world().findEntity("Hero")->transform();
    hero.setPosition(point);
    // Three frames are 0.15 s. A whole visit takes six frames, or 0.3 s, which a test that
    // measures a delay has to count in.
    frames(3);
    // Leaving matters as much as arriving: the frames afterwards let the contact end, so a later
    // visit to the same point can make a new one.
    hero.setPosition(world().findEntity(kAside)->transform().position());
    frames(3);
  }
  // Reads the position at the moment of the call, so a thing that has moved is visited where it is
  // now.
  void visit(const char* path) { visit(world().findEntity(path)->transform().position()); }

  // The active effects of a kind, wherever they stand.
  std::vector<Particle*> shown(TypeParticle type) {
    std::vector<Particle*> out;
    for (Particle* p : world().findAll<Particle>()) {
      if (p->typeParticle() == type) out.push_back(p);
    }
    return out;
  }

  ChestJournal chests;
  GameResourceManager* purse = nullptr;
  PoolManager* pools = nullptr;
  unit_test_support::TestMain* guard = nullptr;

 private:
  // A crystal of the authored templates' shape, placed inline so it can name its location.
  static std::string crystal(const std::string& path, const std::string& name, const char* colour,
                             const char* position, const char* location) {
    // The full path of the crystal: "L/" and "Gem0" give "L/Gem0", while an empty path leaves
    // "Loose" as a root entity. References inside the crystal use this path, but its "name" entry
    // holds the short name.
    const std::string self = path + name;
    // The position and the location are inserted as raw JSON. A location therefore arrives with
    // its own quotes, or as null for none, and the colour completes a record id, such as
    // "RC_Blue".
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "components": [
        {"type": "RareCrystalMain", "fields": {"_scriptOnObjects": [")" +
           self + R"(", ")" + self + R"(/Visual"], "rareCrystalConfigSO": "RC_)" + colour +
           R"(", "_locationComponent": )" + location + R"(}},
        {"type": "RareCrystalMove", "fields": {"_rareCrystalComponent": ")" +
           self + R"("}}],
      "children": [{"name": "Visual", "components": [{"type": "RareCrystalVisual"},
        {"type": "RareCrystalDetect", "fields": {"_rareCrystalComponent": ")" +
           self + R"("}},
        {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 0.6}}]}]})";
  }
  static std::string chest(const char* name, const char* guardPath, const char* position) {
    // Chests are root entities here, so the name alone is the path that the references need.
    const std::string self = name;
    // The guard is raw JSON like a crystal's location: a quoted path or null. The trigger is 2
    // units wide and centred at height 1, so it reaches 1 unit to each side and from the ground up
    // to 2.
    return R"({"name": ")" + self + R"(", "position": )" + position + R"(, "components": [
        {"type": "ChestMain", "fields": {"_scriptOnObjects": [")" +
           self + R"(", ")" + self + R"(/Detect"], "chestConfigSO": "Chest_Forest",
          "enemyMain": )" +
           guardPath + R"(}}],
      "children": [
        {"name": "Visual", "children": [{"name": "Lid", "position": [0, 0.7, -0.4]}]},
        {"name": "Detect", "components": [{"type": "ChestDetect", "fields": {
          "_chestComponent": ")" +
           self + R"(", "_cap": ")" + self + R"(/Visual/Lid"}},
          {"type": "engine::BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0],
            "size": [2, 2, 2]}}]}]})";
  }

  void writeWorld() {
    // The distances keep visits apart. A crystal's radius of 0.6 and the hero's 0.5 touch within
    // 1.1 units, while the crystals stand 5 apart and the chests 10. The resting place is far from
    // all of them. The commas between the spliced pieces are written by hand, so an entity added
    // here has to bring its own.
    run_.write(
        "content/worlds/W.json", std::string(R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin", "Res_Gold"],
          "rareCrystalConfigSOs": ["RC_Blue", "RC_Yellow", "RC_Red", "RC_Orange"]}}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "poolGameResource": "Managers/PoolManager/GameResource",
          "poolParticle": "Managers/PoolManager/Particle"}}],
         "children": [
          {"name": "GameResource", "components": [{"type": "PoolGameResource", "fields": {
            "_rareCrystalComponents": ["@T_RareBlue", "@T_RareYellow", "@T_RareRed",
                                       "@T_RareOrange"]}}]},
          {"name": "Particle", "components": [{"type": "PoolParticle", "fields": {
            "_particleTemplates": ["@T_FxRevivel", "@T_FxDisappearance",
                                   "@T_FxRareCrystal"]}}]}]}]},
      {"name": "Aside", "position": [-50, 0, -50]},
      {"name": "Hero", "position": [-50, 0, -50], "components": [{"type": "PlayerDetect"},
        {"type": "engine::CapsuleCollider", "fields": {"isTrigger": true, "center": [0, 1, 0],
          "radius": 0.5, "height": 2}}]},
      {"name": "L", "components": [{"type": "LocationMain", "fields": {
        "_scriptOnObjects": ["L"], "_locationName": "L",
        "_rareCrystalComponents": ["L/Gem0", "L/Gem1"]}}],
       "children": [)") + crystal("L/", "Gem0", "Blue", "[0, 0, 10]", R"("L")") +
                                     ", " +
                                     crystal("L/", "Gem1", "Yellow", "[5, 0, 10]", R"("L")") +
                                     R"(]},
      )" + crystal("", "Loose", "Red", "[10, 0, 10]", "null") +
                                     R"(,
      {"name": "Guard", "position": [20, 0, 0], "components": [
        {"type": "unit_test_support::TestMain"}], "children": [{"name": "Model"}]},
      )" + chest("Guarded", R"("Guard")", "[20, 0, 5]") +
                                     ",\n      " + chest("Open", "null", "[30, 0, 5]") + R"(,
      {"name": "Cove", "template": "T_ChestCove", "position": [40, 0, 5]},
      {"name": "Castle", "template": "T_ChestCastle", "position": [50, 0, 5]}]})");
  }

  // Declared before the run so that it is still in place while the run shuts down.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-treasure-"};
  // Set after the first successful start; it decides between loading and relaunching.
  bool loaded_ = false;
};

}  // namespace treasure_test_support
