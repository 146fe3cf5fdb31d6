/*
 * Builds a small game world on disk, runs it in fixed frames and hands tests the means to place
 * actors, pass time and read the results. Content goes into a run folder: authored files in SetUp,
 * then in start() the records, templates and world as JSON, which the runtime loads. Tests
 * therefore call start() and check it before they place or look up anything. After that a placed
 * enemy is a copy of a library template, while what enemies announce is gathered in hub. The hub's
 * events are static and outlive a test, so TearDown detaches the recorder.
 */
#pragma once
// A world "W" for the enemy family: the inventory, the pools (debris, damage numbers, revival
// effects, a red and a blue test crystal), a camera, ground with a navigation mesh, a hero made
// of his main, health and detection volume, and test enemy templates built from the family's
// kinds. Enemies are copied into the running world as the game copies templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/enemies/archer_animation_event.hpp"
#include "game/enemies/archer_attack.hpp"
#include "game/enemies/archer_main.hpp"
#include "game/enemies/archer_roles.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/enemies/robber_animation_event.hpp"
#include "game/enemies/robber_attack.hpp"
#include "game/enemies/robber_component.hpp"
#include "game/enemies/robber_roles.hpp"
#include "game/enemies/swordsman_animation_event.hpp"
#include "game/enemies/swordsman_attack.hpp"
#include "game/enemies/swordsman_main.hpp"
#include "game/enemies/swordsman_roles.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/pools/text_dynamic.hpp"
#include "game/run_state.hpp"

namespace enemy_test_support {

// Where the test enemies stand.
constexpr glm::vec3 kPost{0.0f, 0.0f, 0.0f};

// What the enemies announce on the hub.
struct HubRecorder {
  void onExperience(std::uint32_t amount) { experience.push_back(amount); }
  void onQuestEnemy() { ++questEnemies; }
  void onQuest(TypeQuest type, const std::string& text) {
    quests.push_back(std::string(ToName(type)) + ":" + text);
  }

  std::vector<std::uint32_t> experience;
  int questEnemies = 0;
  std::vector<std::string> quests;
};

// The numbers of a test enemy's record.
struct EnemyRecord {
  // These defaults go into the records of all three test kinds. The death tests lean on them: 44
  // health, 12 experience and the 2 s cooldownAppearance are repeated there as plain numbers, so
  // changing one here means changing it there.
  int maxHealth = 44;
  float speedForward = 4.0f;
  float speedBackward = 2.0f;
  float speedRotate = 720.0f;
  float stoppingDistance = 2.0f;
  float damageAttack = 5.0f;
  float cooldownAttack = 0.5f;
  float radiusCheckTarget = 6.0f;
  int typeofRareCrystal = 0;  // blue
  std::uint32_t amountExperience = 12;
  float cooldownAppearance = 2.0f;
  int amountTakeGold = 3;  // robbers only
};

// A projectile that only notes how it was aimed.
class TestShot : public ProjectileMain {
 public:
  // Overrides the real aiming without calling it, so only the last values are kept; aimed counts
  // the calls and tells a second shot with equal values from none.
  void UpdateTargetPosition(glm::vec3 from, glm::vec3 to, float damage,
                            float criticalDamage) override {
    start = from;
    target = to;
    shotDamage = damage;
    shotCritical = criticalDamage;
    ++aimed;
  }

  glm::vec3 start{0.0f};
  glm::vec3 target{0.0f};
  float shotDamage = 0.0f;
  float shotCritical = 0.0f;
  int aimed = 0;
};

class EnemyWorldTest : public ::testing::Test {
 protected:
  // Twenty frames a second. The runtime gets this same step at start and in frames(), so a test's
  // timing does not depend on the machine's speed.
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // Points saving at the run's own folder, so a test does not work on a player's real saves.
    SaveDataManagar::UseDataPath(run_.root() / "save");
    ResetRunState();
    copyAuthored();
    // T_TestShot names this type in its JSON, so it has to be registered before start() loads the
    // templates.
    run_.types().component<TestShot>();
  }

  void TearDown() override {
    // start() may have failed or never been called, so only what was subscribed is taken off.
    // Without this the static events would keep the address of a destroyed hub.
    if (subscribed_) {
      EventManager::OnGiveExpirience.unsubscribe(&hub, &HubRecorder::onExperience);
      EventManager::OnQuestEnemy.unsubscribe(&hub, &HubRecorder::onQuestEnemy);
      EventManager::OnQuest.unsubscribe(&hub, &HubRecorder::onQuest);
    }
    ResetRunState();
  }

  // Writes the records and templates, then starts the world. `extra`: more entities of the
  // world, each followed by a comma.
  ::testing::AssertionResult start(const EnemyRecord& record = {}, const std::string& extra = "") {
    writeRecords(record);
    writeTemplates();
    writeWorld(extra);
    // The files above must exist before this call loads them. On failure start() returns ahead of
    // the subscriptions, so subscribed_ stays false and TearDown skips them.
    auto started = run_.start(kFrame);
    if (!started) return started;
    EventManager::OnGiveExpirience.subscribe(&hub, &HubRecorder::onExperience);
    EventManager::OnQuestEnemy.subscribe(&hub, &HubRecorder::onQuestEnemy);
    EventManager::OnQuest.subscribe(&hub, &HubRecorder::onQuest);
    subscribed_ = true;
    frames(2);
    return started;
  }

  engine::World& world() { return run_.world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  // Adding a half before the cast rounds to the nearest frame: 0.6 s is 12 frames even if the
  // float quotient comes out just below 12.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A copy of a test template, placed, through its first frame.
  template <class Main>
  Main* place(const char* templateName, glm::vec3 position) {
    const engine::Entity* source = run_.library().templateRoot(templateName);
    EXPECT_NE(source, nullptr) << templateName;
    if (source == nullptr) return nullptr;
    engine::Entity& copy = world().instantiate(*source, nullptr, true);
    // Placed before its first frame, so the first update already sees the wanted position and not
    // the template's.
    copy.transform().setPosition(position);
    frames(1);
    return copy.getComponent<Main>();
  }
  SwordsmanMain* placeSwordsman(glm::vec3 position) {
    return place<SwordsmanMain>("T_TestSwordsman", position);
  }
  ArcherMain* placeArcher(glm::vec3 position) {
    return place<ArcherMain>("T_TestArcher", position);
  }
  RobberComponent* placeRobber(glm::vec3 position) {
    return place<RobberComponent>("T_TestRobber", position);
  }

  template <class T>
  static T* part(const EnemyMain& enemy) {
    return enemy.GetComponentFromItem<T>();
  }
  static engine::Animator* animator(const EnemyMain& enemy) {
    // Relies on Model being the first child, as enemyTemplate writes it; an object put before
    // Model would break this and detect().
    return enemy.entity().child(0)->getComponent<engine::Animator>();
  }
  // The hit collider stands under the model, which dies and reappears with the enemy.
  static EnemyDetect* detect(const EnemyMain& enemy) {
    // Hit is not among the template's _scriptOnObjects, so it is reached by its place in the tree
    // instead of through part().
    return enemy.entity().child(0)->child(0)->getComponent<EnemyDetect>();
  }
  static glm::vec3 position(const EnemyMain& enemy) { return enemy.transform().position(); }

  PlayerMain* hero() { return world().findEntity("Hero")->getComponent<PlayerMain>(); }
  PlayerHealth* heroHealth() { return world().findEntity("Hero")->getComponent<PlayerHealth>(); }
  // Puts the hero somewhere at once; triggers notice at the next physics step.
  void placeHero(glm::vec3 at) {
    world().findEntity("Hero")->transform().setPosition(at);
    // The test hero has no PlayerMove component to keep this static up to date, so it is set along
    // with the transform; code that reads either one finds the same place.
    PlayerMove::Position = at;
  }
  void placeCamera(glm::vec3 at) { world().findEntity("Camera")->transform().setPosition(at); }
  GameResourceManager& inventory() { return *world().findFirst<GameResourceManager>(true); }
  int coins() { return inventory().resourceCount("coin"); }

  // The argument carries only the type T; callers pass a typed null pointer and it is not
  // dereferenced.
  std::size_t live(auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    std::size_t count = 0;
    for (T* piece : world().findAll<T>()) {
      // A piece switched off, itself or through a parent, does not count, so what a pool holds in
      // reserve leaves the number alone.
      if (piece->entity().activeInHierarchy()) ++count;
    }
    return count;
  }
  std::size_t liveDebris() { return live(static_cast<DebrisMain*>(nullptr)); }
  std::size_t liveTexts() { return live(static_cast<TextDynamicMain*>(nullptr)); }
  std::size_t liveCrystals() { return live(static_cast<RareCrystalMain*>(nullptr)); }

  HubRecorder hub;

 private:
  void copyAuthored() {
    for (const char* folder : {"sprites", "materials"}) {
      std::filesystem::create_directories(run_.root() / "content");
      std::filesystem::copy(run_.authored() / folder, run_.root() / "content" / folder,
                            std::filesystem::copy_options::recursive);
    }
    for (const char* folder : {"templates", "config"}) {
      // One filter serves both folders, and a name is copied from whichever holds it. Prefixes
      // take whole families, such as the T_Archer templates; a test that places another authored
      // enemy needs its template, record and materials named here.
      run_.copyAuthored(folder, [](const std::string& name) {
        return name.starts_with("T_Deb") || name.starts_with("T_Txt") ||
               name == "T_FxRevivel.json" || name.starts_with("Deb_") ||
               name.starts_with("Mat_Deb") || name.starts_with("Txt_") || name == "Res_Coin.json" ||
               name == "T_Swordsman.json" || name == "T_Robber.json" ||
               name == "En_Swordsman.json" || name == "En_Robber.json" ||
               name.starts_with("T_Archer") || name.starts_with("En_Archer") ||
               name == "Mat_Archer.json" || name == "Mat_Bow.json" || name == "Mat_HeroSkin.json" ||
               name == "Mat_HeroBody.json" || name == "Mat_Swordsman.json" ||
               name == "Mat_Knife.json" || name == "Mat_CampFire.json";
      });
    }
    // Only the authored enemies need these; the test templates list their animator parameters
    // themselves in enemyTemplate.
    run_.copyAuthored("animators", [](const std::string& name) {
      return name == "AC_Swordsman.json" || name == "AC_Robber.json" || name == "AC_Archer.json";
    });
  }

  void writeRecords(const EnemyRecord& r) {
    // The fields shared by all kinds, without braces or a comma at the end, so each kind can close
    // the object or first add its own fields with a leading comma. Floats become text with six
    // decimals, 4 as 4.000000.
    const std::string common =
        R"("maxHealth": )" + std::to_string(r.maxHealth) + R"(, "speedForward": )" +
        std::to_string(r.speedForward) + R"(, "speedBackward": )" +
        std::to_string(r.speedBackward) + R"(, "speedRotate": )" + std::to_string(r.speedRotate) +
        R"(, "stoppingDistance": )" + std::to_string(r.stoppingDistance) + R"(, "damageAttack": )" +
        std::to_string(r.damageAttack) +
        R"(, "data": {"typeofObject": 1, "typeofWeapon": 0, "resourceName": "coin",
          "icon": "Spr_Coin"}, "typeDebris": 0, "cooldownAppearance": )" +
        std::to_string(r.cooldownAppearance) + R"(, "amountExperience": )" +
        std::to_string(r.amountExperience) + R"(, "radiusCheckTarget": )" +
        std::to_string(r.radiusCheckTarget) + R"(, "typeofRareCrystal": )" +
        std::to_string(r.typeofRareCrystal) + R"(, "cooldownAttack": )" +
        std::to_string(r.cooldownAttack);
    run_.write(
        "content/config/En_TestSwordsman.json",
        R"({"type": "SwordsmanConfigSO", "id": "En_TestSwordsman", "fields": {)" + common + "}}");
    run_.write("content/config/En_TestRobber.json",
               R"({"type": "RobberConfigSO", "id": "En_TestRobber", "fields": {)" + common +
                   R"(, "amountTakeGold": )" + std::to_string(r.amountTakeGold) + "}}");
    // The projectile kind 0 is the same value as in Pr_TestShot below, which ties the archer's
    // shot to TestShot in the projectile pool. The critical damage of 7 differs from the default
    // damage of 5, so a test can tell the two apart.
    run_.write("content/config/En_TestArcher.json",
               R"({"type": "ArcherConfigSO", "id": "En_TestArcher", "fields": {)" + common +
                   R"(, "typeProjectile": 0, "criticalDamage": 7})" + "}");
    run_.write("content/config/Pr_TestShot.json", R"({"type": "ProjectileConfigSO",
      "id": "Pr_TestShot", "fields": {"typeProjectile": 0}})");
    run_.write("content/templates/T_TestShot.json", R"({"name": "T_TestShot", "components": [
      {"type": "enemy_test_support::TestShot", "fields": {"projectileConfigSO": "Pr_TestShot"}}]})");
    // Crystal records are written for typeofRareCrystal 0 and 2 only, so an EnemyRecord should use
    // one of these two values.
    run_.write("content/config/RC_TestBlue.json", R"({"type": "RareCrystalConfigSO",
      "id": "RC_TestBlue", "fields": {"typeofRareCrystal": 0}})");
    run_.write("content/config/RC_TestRed.json", R"({"type": "RareCrystalConfigSO",
      "id": "RC_TestRed", "fields": {"typeofRareCrystal": 2}})");
    run_.write("content/config/Hero_Test.json", R"({"type": "PlayerConfigSO", "id": "Hero_Test",
      "fields": {"maxHealth": 100}})");
  }

  // One enemy kind: main, agent, movement, attack and health on the root; the model (animator,
  // relay, distance sleep, and the hit collider under it) first; the zone; the bar.
  static std::string enemyTemplate(const std::string& name, const std::string& kind,
                                   const std::string& mainType, const std::string& record,
                                   const std::string& recordField, const std::string& attackExtra,
                                   const std::string& refField = "_swordsmanComponent") {
    // The reference back to the enemy's main, ready as a JSON object: {"_swordsmanComponent":
    // "T_TestSwordsman"}. The other parts take it whole; the attack builds its own so that
    // attackExtra can add fields before the brace closes, which is why attackExtra is empty or
    // starts with a comma.
    const std::string ref = R"({")" + refField + R"(": ")" + name + R"("})";
    // Component types are made from kind plus a suffix, so Archer gives ArcherMove, ArcherAttack
    // and ArcherZoneDetect; the main's type is passed whole because the robber's is
    // RobberComponent. Model must stay the first child for animator() and detect(). The animator
    // gets parameters but no clips, so calls such as EndDeath have to come from the test.
    return R"({"name": ")" + name + R"(", "components": [
      {"type": ")" +
           mainType + R"(", "fields": {"_scriptOnObjects": [")" + name + R"(", ")" + name +
           R"(/Model", ")" + name + R"(/Zone", ")" + name + R"(/Bar"], ")" + recordField +
           R"(": ")" + record + R"("}},
      {"type": "engine::NavMeshAgent"},
      {"type": ")" +
           kind + R"(Move", "fields": )" + ref + R"(},
      {"type": ")" +
           kind + R"(Attack", "fields": {")" + refField + R"(": ")" + name + R"(")" + attackExtra +
           R"(}},
      {"type": ")" +
           kind + R"(Health", "fields": )" + ref + R"(}],
     "children": [
      {"name": "Model", "components": [
        {"type": "engine::Animator", "fields": {"parameters": [
          {"name": "Walk", "type": "bool"}, {"name": "Run", "type": "bool"},
          {"name": "Death", "type": "bool"}, {"name": "Attack0", "type": "bool"},
          {"name": "Attack1", "type": "bool"}, {"name": "SpeedWalk", "type": "float"},
          {"name": "SpeedRun", "type": "float"}, {"name": "SpeedAttack", "type": "float"},
          {"name": "TakeDamage", "type": "trigger"}]}},
        {"type": ")" +
           kind + R"(AnimationEvent", "fields": )" + ref + R"(},
        {"type": ")" +
           kind + R"(Visual", "fields": )" + ref + R"(}],
       "children": [{"name": "Hit", "layer": 7, "components": [
         {"type": ")" +
           kind + R"(Detect", "fields": )" + ref + R"(},
         {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 0.6}}]}]},
      {"name": "Zone", "layer": 9, "components": [
        {"type": ")" +
           kind + R"(ZoneDetect", "fields": )" + ref + R"(},
        {"type": "engine::SphereCollider", "fields": {"isTrigger": true}}]},
      {"name": "Bar", "components": [{"type": ")" +
           kind + R"(GUI", "fields": )" + ref + R"(}]},
      {"name": "Exit", "position": [0, 1.5, 0.5]}]})";
  }

  void writeTemplates() {
    run_.write("content/templates/T_TestSwordsman.json",
               enemyTemplate("T_TestSwordsman", "Swordsman", "SwordsmanMain", "En_TestSwordsman",
                             "swordsmanConfigSO", ""));
    // The robber's parts refer to their main through the default _swordsmanComponent, while its
    // attack also gets _robberComponent for the same object and the Exit child as the point for
    // the princess.
    run_.write("content/templates/T_TestRobber.json",
               enemyTemplate("T_TestRobber", "Robber", "RobberComponent", "En_TestRobber",
                             "robberConfigSO",
                             R"(, "_robberComponent": "T_TestRobber",
                               "_pointForPrincess": "T_TestRobber/Exit")"));
    run_.write(
        "content/templates/T_TestArcher.json",
        enemyTemplate("T_TestArcher", "Archer", "ArcherMain", "En_TestArcher", "archerConfigSO",
                      R"(, "_pointExit": "T_TestArcher/Exit")", "_archerComponent"));
    for (const char* colour : {"Blue", "Red"}) {
      // One colour word joins three names: Red gives T_TestCrystalRed, which uses RC_TestRed and
      // is listed by that name in the world's PoolGameResource.
      const std::string name = std::string("T_TestCrystal") + colour;
      run_.write("content/templates/" + name + ".json",
                 R"({"name": ")" + name + R"(", "components": [{"type": "RareCrystalMain",
          "fields": {"_scriptOnObjects": [")" +
                     name + R"("], "rareCrystalConfigSO": "RC_Test)" + colour + R"("}}]})");
    }
  }

  void writeWorld(const std::string& extra) {
    // Ground is 1 thick and centred at -0.5, so its top lies at height 0, and it reaches 40 to
    // each side: a hero at x = 60 is off the mesh. Hero starts about 42 from the post, well beyond
    // the default radiusCheckTarget of 6, and the camera about 14 from it, near enough to keep
    // enemies awake. The extra text goes between two entities, so it is either empty or ends with
    // a comma.
    run_.write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin"]}}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "poolGameResource": "Managers/PoolManager/Pools/GameResource",
          "poolDynamicGUI": "Managers/PoolManager/Pools/DynamicGUI",
          "poolParticle": "Managers/PoolManager/Pools/Particle",
          "poolPorjectile": "Managers/PoolManager/Pools/Projectile"}}],
         "children": [{"name": "Pools", "children": [
           {"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
             "_debrisComponents": ["@T_DebCoin"],
             "_textDynamicComponents": ["@T_TxtTakeDamage", "@T_TxtCritical"]}}]},
           {"name": "GameResource", "components": [{"type": "PoolGameResource", "fields": {
             "_rareCrystalComponents": ["@T_TestCrystalBlue", "@T_TestCrystalRed"]}}]},
           {"name": "Projectile", "components": [{"type": "PoolProjectile", "fields": {
             "_projectileTemplate": ["@T_TestShot"]}}]},
           {"name": "Particle", "components": [{"type": "PoolParticle", "fields": {
             "_particleTemplates": ["@T_FxRevivel"]}}]}]}]}]},
      {"name": "Camera", "position": [0, 10, -10], "components": [{"type": "CameraMain"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "engine::BoxCollider", "fields": {"size": [80, 1, 80]}},
        {"type": "engine::NavMeshSource", "fields": {"size": [80, 1, 80]}}]},)" +
                                            extra + R"(
      {"name": "Navigation", "components": [{"type": "engine::NavMeshSurface"}]},
      {"name": "Hero", "position": [30, 0, 30], "components": [
        {"type": "PlayerMain", "fields": {"_scriptOnObjects": ["Hero"],
          "playerConfigSO": "Hero_Test"}},
        {"type": "PlayerHealth", "fields": {"_playerComponent": "Hero"}}],
       "children": [{"name": "Detect", "layer": 3, "components": [{"type": "PlayerDetect",
         "fields": {"_playerComponent": "Hero"}},
         {"type": "engine::SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}]}]}]})");
  }

  // Members are destroyed in reverse order, so being declared before run_ keeps this one in place
  // while the run is torn down.
  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-enemies-"};
  bool subscribed_ = false;
};

}  // namespace enemy_test_support
