// The authored hero: both templates load with the game's types, carry every piece the hero's
// components look for, drive a controller whose clips call the relay, and the open-world hero
// copied into a running world walks with the stick and shows its experience gains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../support/unit_world.hpp"
#include "app/content_world_source.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/layers.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_control.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/pools/text_dynamic.hpp"
#include "game/register_types.hpp"
#include "game/run_state.hpp"

namespace {

namespace fs = std::filesystem;

// The macro is supplied by the build and points at the authored content; the tests read from it
// and write elsewhere.
const fs::path kContent = ISLAND_CONTENT_DIR;

// The hero's files with the records they name, and a world with the managers, a text pool and
// the stick.
const char* const kFiles[] = {"templates/T_Hero.json",
                              "templates/T_HeroTutorial.json",
                              "templates/T_TxtExperience.json",
                              "templates/T_OutSword.json",
                              "templates/T_OutAxe.json",
                              "templates/T_OutPick.json",
                              "templates/T_OutBodyArmor.json",
                              "templates/T_OutHelmet.json",
                              "animators/Hero.json",
                              "config/Player.json",
                              "config/PlayerTutorial.json",
                              "config/Mat_HeroBody.json",
                              "config/Mat_HeroSkin.json",
                              "config/Txt_Experience.json",
                              "config/Out_Sword.json",
                              "config/Out_Axe.json",
                              "config/Out_Pick.json",
                              "config/Out_BodyArmor.json",
                              "config/Out_Helmet.json",
                              "config/Imp_DamageSword.json",
                              "config/Imp_Critical.json",
                              "config/Imp_DamageAxe.json",
                              "config/Imp_SpeedAxe.json",
                              "config/Imp_DamagePick.json",
                              "config/Imp_SpeedPick.json",
                              "config/Imp_Health.json",
                              "config/Imp_Protection.json",
                              "config/Imp_Vampirism.json",
                              "config/Imp_Regeneration.json",
                              "config/Imp_SpeedSword.json",
                              "config/Imp_LifeOnHit.json"};

// Both scene names point back at W, the one world these tests have. The ground box is 1 high and
// centred at y = -0.5, so its top lies at y = 0, the height where the hero is put down. No hero is
// listed here, because the walking test copies one in from its template.
constexpr const char* kWorld = R"({"name": "W", "entities": [
  {"name": "Managers", "children": [
    {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
      "_openWorldScene": "W", "_tutorialWorldScene": "W", "_isClearData": false}}]},
    {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
    {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
      "poolDynamicGUI": "Managers/PoolManager/DynamicGUI"}}],
     "children": [{"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI", "fields": {
       "_textDynamicComponents": ["@T_TxtExperience"]}}]}]}]},
  {"name": "Joystick", "components": [{"type": "engine::FloatingJoystick"}]},
  {"name": "Ground", "layer": 12, "position": [0, -0.5, 0], "components": [
    {"type": "engine::BoxCollider", "fields": {"size": [200, 1, 200]}}]}]})";

// Each test gets its own temporary content folder holding just the listed files and W, loaded into
// a fresh library. Tests that look at templates or the controller need no more than that; a test
// that needs a running world calls startWorld itself.
class HeroTemplateTest : public ::testing::Test {
 protected:
  // At 60 frames a second, the walking test's 30 frames make half a second.
  static constexpr float kFrame = 1.0f / 60.0f;

  // The order matters: files and W.json must be on disk and the types registered before the
  // library loads, and the save path is set before the run state is reset.
  void SetUp() override {
    // The random suffix keeps test processes running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("island-hero-" + std::to_string(std::random_device{}()));
    for (const char* file : kFiles) {
      // copy_file does not create missing folders, so the parent is made first. A listed file that
      // does not exist makes copy_file throw, which fails the test during set-up.
      fs::create_directories((root_ / "content" / file).parent_path());
      fs::copy_file(kContent / file, root_ / "content" / file);
    }
    fs::create_directories(root_ / "content/worlds");
    std::ofstream(root_ / "content/worlds/W.json") << kWorld;
    // Saves go inside the temporary folder, so they vanish with it and do not reach the next test.
    SaveDataManagar::UseDataPath(root_ / "save");
    ResetRunState();

    RegisterGameTypes(types_);
    // These two are registered by name next to the game's own set, before the load, since the hero
    // test expects both components on the loaded templates.
    types_.component<PlayerControl>();
    types_.component<PlayerAnimationEvent>();
    library_ = std::make_unique<engine::ContentLibrary>(types_);
    // The result is kept instead of asserted here, so each test can stop on it and print the
    // library's problems with the failure.
    loaded_ = library_->load(root_ / "content");
  }

  // Taken down in the reverse order of construction: the runtime was built on the source and the
  // source on the library. The folder goes last because it also holds the save path used while the
  // world was alive.
  void TearDown() override {
    runtime_.reset();
    source_.reset();
    library_.reset();
    fs::remove_all(root_);
  }

  // One line for each load problem, or an empty string when there are none; used as the failure
  // message of the loaded_ checks.
  std::string problems() const {
    std::string out;
    for (const auto& p : library_->problems()) out += p.text() + "\n";
    return out;
  }

  // Builds source and runtime, loads W and runs one frame before handing the world out. The
  // reference belongs to runtime_, so it must not be used after TearDown resets that.
  engine::World& startWorld() {
    source_ = std::make_unique<island::ContentWorldSource>(*library_);
    runtime_ = std::make_unique<engine::Runtime>(*source_, engine::Services{});
    runtime_->loadWorld("W");
    runtime_->frame(kFrame);
    return *runtime_->world();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(kFrame);
  }

  // Collects depth first, an entity before its children and children in order. getComponent gives
  // one pointer per entity, so an entity adds at most one entry. The entity passed in is searched
  // too.
  template <class T>
  static std::vector<T*> allIn(const engine::Entity& entity) {
    std::vector<T*> found;
    if (T* here = entity.getComponent<T>()) found.push_back(here);
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
      for (T* below : allIn<T>(*entity.child(i))) found.push_back(below);
    }
    return found;
  }
  // Walks a slash-separated path of child names. For "Arm/Hand" the first pass takes "Arm" and
  // leaves "Hand", the second finds no slash and takes the rest. An empty path returns the
  // starting entity, and a step with no matching child returns null.
  static const engine::Entity* descendant(const engine::Entity& from, std::string_view path) {
    const engine::Entity* at = &from;
    while (!path.empty() && at != nullptr) {
      const std::size_t slash = path.find('/');
      // With no slash left, find gives npos and substr then takes the whole remainder.
      const std::string_view name = path.substr(0, slash);
      const engine::Entity* next = nullptr;
      // The loop stops at the first child of that name; a later sibling with the same name is not
      // tried, even if the rest of the path fails below the first.
      for (std::size_t i = 0; i < at->childCount() && next == nullptr; ++i) {
        if (at->child(i)->name() == name) next = at->child(i);
      }
      // A failed step puts null here, which ends the outer loop and becomes the result.
      at = next;
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
  }

  bool loaded_ = false;
  std::unique_ptr<engine::ContentLibrary> library_;

 private:
  unit_test_support::QuietLog quiet_;
  fs::path root_;
  // The library is constructed with this registry, so the registry has to stay in place until
  // TearDown has dropped the library.
  engine::TypeRegistry types_;
  std::unique_ptr<island::ContentWorldSource> source_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// A template with the exact set of tools it must carry.
struct HeroCase {
  const char* name;
  std::set<TypeWeapon> tools;
};

// Checks the template entities straight from the library, without starting a world. ASSERT guards
// the pointers that are dereferenced afterwards, while EXPECT lets the remaining component checks
// go on, so one run lists several missing pieces.
TEST_F(HeroTemplateTest, BothHeroesCarryEveryPieceTheirComponentsLookFor) {
  ASSERT_TRUE(loaded_) << problems();
  const HeroCase cases[] = {
      {"T_Hero", {TypeWeapon::sword, TypeWeapon::axe, TypeWeapon::pick}},
      {"T_HeroTutorial", {TypeWeapon::axe}},
  };
  for (const HeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Entity* hero = library_->templateRoot(c.name);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->layer(), Layers::PlayerIndex);
    EXPECT_NE(hero->getComponent<PlayerMain>(), nullptr);
    EXPECT_NE(hero->getComponent<PlayerControl>(), nullptr);
    EXPECT_NE(hero->getComponent<PlayerMove>(), nullptr);
    EXPECT_NE(hero->getComponent<PlayerAttack>(), nullptr);
    EXPECT_NE(hero->getComponent<PlayerHealth>(), nullptr);
    EXPECT_NE(hero->getComponent<PlayerImprove>(), nullptr);
    const auto* mover = hero->getComponent<engine::CapsuleMover>();
    ASSERT_NE(mover, nullptr);
    // The mover is the solid body, while the detector's capsule further down must be a trigger;
    // the two colliders have opposite roles.
    EXPECT_FALSE(mover->isTrigger());

    // The model is the first child and carries the controller with its relay beside it.
    const engine::Entity* model = hero->child(0);
    ASSERT_NE(model, nullptr);
    const auto* animator = model->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(animator->controller(), nullptr);
    EXPECT_NE(model->getComponent<PlayerAnimationEvent>(), nullptr);

    // Every world trigger recognises the hero by the one collider carrying the detector.
    const auto detectors = allIn<PlayerDetect>(*hero);
    ASSERT_EQ(detectors.size(), 1u);
    const engine::Entity& detect = detectors[0]->entity();
    EXPECT_EQ(detect.layer(), Layers::PlayerIndex);
    const auto* volume = detect.getComponent<engine::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());

    // Sets make the comparison independent of where in the hierarchy a piece hangs.
    std::set<TypeWeapon> tools;
    std::set<TypeOutfit> wearables;
    for (const OutfitMain* piece : allIn<OutfitMain>(*hero)) {
      ASSERT_NE(piece->outfitConfigSO(), nullptr);
      // A weapon is identified by its tool and anything else by its outfit kind, so the two groups
      // are gathered apart.
      if (piece->outfitConfigSO()->typeofOutfit == TypeOutfit::weapon) {
        tools.insert(piece->outfitConfigSO()->typeofWeapon);
      } else {
        wearables.insert(piece->outfitConfigSO()->typeofOutfit);
      }
    }
    // Equality also rejects extras: a sword on the tutorial hero would fail just as a missing axe
    // would.
    EXPECT_EQ(tools, c.tools);
    EXPECT_EQ(wearables, (std::set<TypeOutfit>{TypeOutfit::bodyArmor, TypeOutfit::helmet}));
  }
}

struct ParameterCase {
  const char* name;
  engine::AnimatorParameterType type;
};

// Parameters, event methods and channel paths are plain text in the content, so a misspelling
// there does not show up when the game is compiled. This test compares them with the names the
// code and the model use.
TEST_F(HeroTemplateTest, TheControllerHasTheHeroParametersAndItsClipsCallTheRelay) {
  ASSERT_TRUE(loaded_) << problems();
  const auto* controller = library_->record<engine::AnimatorController>("Hero");
  ASSERT_NE(controller, nullptr);
  using Type = engine::AnimatorParameterType;
  // Parameters beyond these nine are allowed; each one listed must exist with the right type.
  const ParameterCase parameters[] = {
      {"Run", Type::boolean},       {"Death", Type::boolean},        {"Ladder", Type::boolean},
      {"Sword", Type::boolean},     {"Axe", Type::boolean},          {"Pick", Type::boolean},
      {"SpeedRun", Type::floating}, {"SpeedAttack", Type::floating}, {"Victory", Type::trigger}};
  for (const ParameterCase& p : parameters) {
    SCOPED_TRACE(p.name);
    const engine::AnimatorParameter* found = nullptr;
    for (const auto& candidate : controller->parameters) {
      if (candidate.name == p.name) found = &candidate;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, p.type);
  }

  const std::set<std::string> relayMethods{"ApplyDamage", "EndApplyDamage", "EndDeath",
                                           "StartAnimation", "EndAnimation"};
  // Channel paths are resolved from the model and not from the hero's root, because the animator
  // sits on the model.
  const engine::Entity* model = library_->templateRoot("T_Hero")->child(0);
  std::set<std::string> swings;
  for (const engine::AnimatorState& state : controller->states) {
    SCOPED_TRACE(state.name);
    std::vector<std::string> events;
    for (const engine::ClipEvent& event : state.clip.events) {
      EXPECT_TRUE(relayMethods.count(event.method)) << event.method;
      EXPECT_GE(event.time, 0.0f);
      // The end of the clip is included, since the Death clip places its event exactly there.
      EXPECT_LE(event.time, state.clip.length);
      events.push_back(event.method);
    }
    // A pose channel naming a pivot the model lacks would leave the clip invisible.
    for (const engine::PoseChannel& channel : state.clip.channels) {
      EXPECT_NE(descendant(*model, channel.path), nullptr) << channel.path;
    }
    // A swing repeats for as long as its state plays, at a rate taken from SpeedAttack, so each
    // pass through the clip must bring one hit and one end.
    if (state.name == "Sword" || state.name == "Axe" || state.name == "Pick") {
      swings.insert(state.name);
      EXPECT_TRUE(state.loop);
      EXPECT_EQ(state.speedParameter, "SpeedAttack");
      // Comparing the whole list checks order and count together: a second ApplyDamage in the clip
      // would fail here.
      EXPECT_EQ(events, (std::vector<std::string>{"ApplyDamage", "EndApplyDamage"}));
      EXPECT_FALSE(state.clip.channels.empty());
    }
    if (state.name == "Death") {
      EXPECT_EQ(events, std::vector<std::string>{"EndDeath"});
      // back() on an empty list is undefined, and the EXPECT above does not stop the test, so this
      // has to be an ASSERT.
      ASSERT_FALSE(state.clip.events.empty());
      EXPECT_FLOAT_EQ(state.clip.events.back().time, state.clip.length);
    }
  }
  // The loop checks the states it meets, so a controller with no Pick state would pass it
  // unnoticed; this comparison catches that.
  EXPECT_EQ(swings, (std::set<std::string>{"Sword", "Axe", "Pick"}));
}

// Runs one hero through idle, walking, idle again and an experience gain. The steps build on each
// other: the hero must have come to rest before the text is looked for, and the stick must be
// released for that.
TEST_F(HeroTemplateTest, TheCopiedHeroWalksWithTheStickAndShowsExperienceAboveItself) {
  ASSERT_TRUE(loaded_) << problems();
  engine::World& world = startWorld();
  engine::Entity& hero = world.instantiate(*library_->templateRoot("T_Hero"), nullptr, true);
  hero.transform().setPosition({4.0f, 0.0f, 2.0f});
  // The first frame after the placement lets the copied hero start up before its animator is
  // questioned.
  frames(1);
  auto* animator = hero.child(0)->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isPlaying("Idle"));

  auto* joystick = world.findFirst<engine::FloatingJoystick>();
  ASSERT_NE(joystick, nullptr);
  joystick->press(0, glm::vec2(0.0f));
  // Pulling the handle straight up by its full range gives full deflection with no sideways part,
  // which is why x is expected to stay near 0.
  joystick->drag(glm::vec2(0.0f, joystick->handleRangePixels()));
  const glm::vec3 before = hero.transform().position();
  frames(30);
  const glm::vec3 walked = hero.transform().position() - before;
  // 6 units a second for 30 frames of 1/60 s make 3 units. One frame covers 0.1, so the tolerance
  // of 0.05 is too small to hide a whole lost frame.
  EXPECT_NEAR(walked.z, 6.0f * 30.0f * kFrame, 0.05f) << "north at the configured speed";
  EXPECT_NEAR(walked.x, 0.0f, 1e-3f);
  EXPECT_NEAR(walked.y, 0.0f, 0.05f) << "gravity holds the hero on the ground";
  EXPECT_TRUE(animator->getBool("Run"));
  EXPECT_TRUE(animator->isPlaying("Run"));
  EXPECT_EQ(hero.getComponent<PlayerMain>()->typeState(), TypeState::move);

  joystick->release();
  frames(2);
  EXPECT_TRUE(animator->isPlaying("Idle"));

  // No frame runs between this call and the search below, so the text has to be out of the pool by
  // the time raise returns.
  EventManager::OnGiveExpirience.raise(40);
  const glm::vec3 at = hero.transform().position();
  std::vector<TextDynamicMain*> shown;
  for (TextDynamicMain* text : world.findAll<TextDynamicMain>()) {
    if (text->typeofText() == TypeText::expirience) shown.push_back(text);
  }
  ASSERT_EQ(shown.size(), 1u);
  // The text takes x and z from the hero but stands at a fixed height of 5, not at an offset from
  // the hero's own y.
  EXPECT_LT(glm::length(shown[0]->transform().position() - glm::vec3(at.x, 5.0f, at.z)), 1e-4f);
  const auto labels = allIn<engine::Text>(shown[0]->entity());
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text(), "+40 经验值");
}

}  // namespace
