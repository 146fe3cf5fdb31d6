/*
 * Covers the help window from the event that opens it, through its stepwise appearance, to the
 * press that closes it and sends the camera back. The first fixture records camera requests
 * instead of moving anything; the derived one adds a real camera to the same window and lets the
 * two hand over to each other by events. Game time stands still while the window is open, so every
 * step is measured in unscaled seconds. Portrait records are written to a temporary folder and
 * loaded from there, since the window's config points at sprites and its image is checked by id.
 */
#include "game/ui/ui_help.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <random>
#include <string>

#include "../camera/camera_world.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "game/ui/ui_help_config_so.hpp"
#include "windows_world.hpp"

namespace {

using windows_test_support::CameraRequest;
using windows_test_support::WindowsWorldTest;

class TestHelp : public UIHelp {
 public:
  using UIHelp::_background;
  using UIHelp::_backgroundBtn;
  using UIHelp::_backgroundSpawnParent;
  using UIHelp::_description;
  using UIHelp::_okay;
  using UIHelp::_salesmanIcon;
  using UIHelp::_uiHelpConfig;
};

// Portraits with ids, as the window shows a sprite by its id: records of a small content folder.
class Portraits {
 public:
  // Writes one small record per portrait and loads the folder like real content. The random number
  // in the folder's name keeps test processes that run side by side out of each other's files.
  Portraits()
      : root_(std::filesystem::temp_directory_path() /
              ("island-portraits-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(root_ / "sprites");
    for (const char* id : {"Spr_Sawyer", "Spr_Miner", "Spr_Stranger"}) {
      // The stream is a temporary, closed at the end of the statement, so each file is complete
      // before load reads it. For Spr_Miner the pieces join to {"type": "engine::Sprite", "id":
      // "Spr_Miner", "fields": {}}.
      std::ofstream(root_ / "sprites" / (std::string(id) + ".json"))
          << R"({"type": "engine::Sprite", "id": ")" << id << R"(", "fields": {}})";
    }
    // The types go in before the library is made from them and loads, so that it can recognise
    // engine::Sprite in the records.
    engine::registerEngineTypes(types_);
    library_.emplace(types_);
    // Only stored here, because an ASSERT cannot be used in a constructor; SetUp checks it before
    // any portrait is used.
    loaded_ = library_->load(root_);
  }
  ~Portraits() { std::filesystem::remove_all(root_); }
  // A copy would share the folder, and whichever object died first would delete it under the
  // other.
  Portraits(const Portraits&) = delete;
  Portraits& operator=(const Portraits&) = delete;

  bool loaded() const { return loaded_; }
  const engine::Sprite* operator[](const char* id) const {
    // Needs a successful load, and the caller does not own the sprite it gets.
    return library_->record<engine::Sprite>(id);
  }

 private:
  std::filesystem::path root_;
  engine::TypeRegistry types_;
  // Declared after types_, from which it is built, so it is destroyed before them. The optional
  // lets it be made in the constructor's body, after the types are registered.
  std::optional<engine::ContentLibrary> library_;
  bool loaded_ = false;
};

// Neither opaque nor clear: a fade that ended at full alpha instead of the authored 0.6 would be
// noticed. The window's scale of 1.5 does the same for scaling in.
constexpr glm::vec4 kShadeColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec3 kWindowScale{1.5f};

// The help window as the canvas carries it: its first child holds the shade (a button too) and
// the window with the portrait, the text and the okay button.
class UIHelpTest : public WindowsWorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(portraits.loaded());
    // Two entries share accumulateTree, so a search that took the last match would show the
    // stranger instead of the sawyer.
    config.configs = {
        {TypeShop::accumulateTree, portraits["Spr_Sawyer"], "The sawyer is held by bandits."},
        {TypeShop::accumulateCrystal, portraits["Spr_Miner"], "The miner hides in the quarry."},
        {TypeShop::accumulateTree, portraits["Spr_Stranger"], "A second sawyer entry."}};
  }

  void start() {
    startWorld([this](engine::World& world) { build(world); });
  }

  // Kept apart from start so that the camera fixture can put the same window into a larger world.
  void build(engine::World& world) {
    engine::Entity& root = world.createEntity("Help");
    help = &root.addComponent<TestHelp>();
    help->_uiHelpConfig = &config;
    content = &world.createEntity("Content", &root);
    engine::Entity& shadeEntity = world.createEntity("Shade", content);
    shade = &shadeEntity.addComponent<engine::Image>();
    shade->setColor(kShadeColor);
    help->_background = shade;
    help->_backgroundBtn = shadeButton = &shadeEntity.addComponent<engine::Button>();
    window = &world.createEntity("Window", content);
    window->transform().setLocalScale(kWindowScale);
    help->_backgroundSpawnParent = &window->transform();
    help->_salesmanIcon = icon =
        &world.createEntity("Portrait", window).addComponent<engine::Image>();
    // Portrait and text begin with markers that no config entry uses, so it is visible whether the
    // window has replaced them.
    icon->setSprite("Spr_Authored");
    help->_description = description =
        &world.createEntity("Description", window).addComponent<engine::Text>();
    description->setText("authored");
    engine::Entity& okayEntity = world.createEntity("Okay", window);
    okayEntity.addComponent<engine::Image>();
    help->_okay = okay = &okayEntity.addComponent<engine::Button>();
  }

  bool shown(const engine::Entity* entity) const { return entity->activeInHierarchy(); }
  bool shadeShown() const { return shown(&shade->entity()); }
  bool windowShown() const { return shown(window); }
  bool okayShown() const { return shown(&okay->entity()); }
  bool anythingShown() const {
    // Reads each part's own flag and not the hierarchy: with the content off, a window or button
    // left switched on would look hidden, yet appear at once with the next opening.
    return content->activeSelf() || shade->entity().activeSelf() || window->activeSelf() ||
           okay->entity().activeSelf();
  }
  // Opens the window for this kind and waits until its okay button is there.
  void open(TypeShop typeShop) {
    EventManager::OnActiveSelfHelpUI.raise(typeShop);
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(until([this] { return okayShown(); }));
  }

  // Declared before config, whose entries point at its sprites, and therefore destroyed after it.
  Portraits portraits;
  UIHelpConfigSO config;
  TestHelp* help = nullptr;
  engine::Entity* content = nullptr;
  engine::Image* shade = nullptr;
  engine::Button* shadeButton = nullptr;
  engine::Entity* window = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* description = nullptr;
  engine::Button* okay = nullptr;
};

TEST_F(UIHelpTest, OpensStepByStepOnUnscaledTimeWithTheGameStopped) {
  start();
  EXPECT_FALSE(anythingShown()) << "hidden on the first frame";

  // The whole timeline from here: shade at 0.5 s, window at 0.5 + 0.2 = 0.7 s, okay button at 0.5
  // + 1.7 = 2.2 s. As the time scale is 0 throughout, a step that waited on game time would never
  // come.
  const double raised = unscaledTime();
  EventManager::OnActiveSelfHelpUI.raise(TypeShop::accumulateTree);
  EXPECT_EQ(timeScale(), 0.0f) << "the game stops at once";
  EXPECT_EQ(help->targetTypeShop(), TypeShop::accumulateTree);

  const auto shadeAt = until([this] { return shadeShown(); });
  ASSERT_TRUE(shadeAt);
  EXPECT_NEAR(*shadeAt - raised, 0.5, 1e-3);
  EXPECT_TRUE(shown(content));
  EXPECT_FALSE(windowShown());
  EXPECT_LT(shade->color().a, kShadeColor.a) << "the shade fades in";

  const auto windowAt = until([this] { return windowShown(); });
  ASSERT_TRUE(windowAt);
  EXPECT_NEAR(*windowAt - *shadeAt, 0.2, 1e-3);
  EXPECT_EQ(description->text(), "The sawyer is held by bandits.");
  EXPECT_EQ(icon->sprite(), "Spr_Sawyer");
  EXPECT_FALSE(okayShown());

  const auto okayAt = until([this] { return okayShown(); });
  ASSERT_TRUE(okayAt);
  EXPECT_NEAR(*okayAt - *shadeAt, 1.7, 1e-3);
  EXPECT_EQ(shade->color(), kShadeColor) << "faded back to its authored colour";
  EXPECT_EQ(window->transform().localScale(), kWindowScale) << "scaled back in";
  EXPECT_EQ(timeScale(), 0.0f);
  // Opening alone asks nothing of the camera; the request belongs to closing.
  EXPECT_TRUE(cameraRequests->seen.empty());
}

// The first entry of a kind is shown; a kind without one leaves what was shown last.
TEST_F(UIHelpTest, ShowsTheFirstEntryOfTheKindOrKeepsThePreviousContent) {
  start();
  // The order matters, since one window runs through all cases and keeps its content. weapon has
  // no entry and comes first, so the markers still stand; exchangeTree and Nothing have none
  // either and keep the miner shown just before; the last case shows that a known kind replaces
  // old content again.
  const struct {
    TypeShop kind;
    const char* description;
    const char* sprite;
  } cases[] = {
      {TypeShop::weapon, "authored", "Spr_Authored"},
      {TypeShop::accumulateTree, "The sawyer is held by bandits.", "Spr_Sawyer"},
      {TypeShop::accumulateCrystal, "The miner hides in the quarry.", "Spr_Miner"},
      {TypeShop::exchangeTree, "The miner hides in the quarry.", "Spr_Miner"},
      {TypeShop::Nothing, "The miner hides in the quarry.", "Spr_Miner"},
      {TypeShop::accumulateTree, "The sawyer is held by bandits.", "Spr_Sawyer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.kind));
    open(c.kind);
    EXPECT_EQ(description->text(), c.description);
    EXPECT_EQ(icon->sprite(), c.sprite);
    // Closes the window for the next case. Were it left open, open would find the okay button
    // there already and return before the new content was set.
    okay->click();
  }
}

TEST_F(UIHelpTest, EitherButtonClosesSendsTheCameraBackAndResumesTime) {
  start();
  // Listed only after start, which fills both pointers.
  for (engine::Button* button : {okay, shadeButton}) {
    SCOPED_TRACE(button == okay ? "okay" : "shade");
    cameraRequests->seen.clear();
    open(TypeShop::accumulateCrystal);
    ASSERT_TRUE(button->click());
    EXPECT_FALSE(anythingShown());
    EXPECT_EQ(timeScale(), 1.0f);
    ASSERT_EQ(cameraRequests->seen.size(), 1u);
    const CameraRequest& request = cameraRequests->seen[0];
    EXPECT_EQ(request.event, "OnStartBuilding");
    // The zero target is no destination: with isActive false the camera returns to where it
    // follows the hero, as the test with the real camera shows.
    EXPECT_EQ(request.target, glm::vec3(0.0f));
    EXPECT_FALSE(request.isActive);
    // The kind the window was opened for, accumulateCrystal, is not passed back.
    EXPECT_EQ(request.typeShop, TypeShop::Nothing);
  }
}

// The shade takes presses before the okay button is there; what the opening had still to show
// must not come back after the close.
TEST_F(UIHelpTest, AClosedOpeningShowsNothingMore) {
  start();
  EventManager::OnActiveSelfHelpUI.raise(TypeShop::accumulateTree);
  ASSERT_TRUE(until([this] { return shadeShown(); }));
  // Pressed as soon as the shade is there, when the window is still 0.2 s and the okay button 1.7
  // s away.
  ASSERT_TRUE(shadeButton->click());
  frames(30);
  EXPECT_FALSE(anythingShown());
  // A leftover step that stopped the game again, or closed a second time, would show in the time
  // scale or in the number of requests.
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(cameraRequests->seen.size(), 1u);
}

// With the real camera: paying a shop before its tradesman has come flies the camera there, the
// help window opens after the arrival, and closing it brings the camera back to the hero.
class UIHelpWithCameraTest : public UIHelpTest {
 protected:
  // Hides the base fixture's start, which is not virtual: tests of this fixture get the world with
  // the camera.
  void start() {
    startWorld([this](engine::World& world) {
      build(world);
      engine::Entity& hero = world.createEntity("Hero");
      hero.addComponent<PlayerMain>();
      engine::Entity& camera = world.createEntity("MainCamera");
      camera.transform().setPosition(kStart);
      auto& main = camera.addComponent<camera_test_support::TestCameraMain>();
      main._cameraConfigSO = &cameraConfig;
      main._scriptOnObjects = {&camera};
      auto& move = camera.addComponent<camera_test_support::TestCameraMove>();
      move._cameraComponent = &main;
      cameraMove = &move;
      camera.addComponent<engine::Camera>().setMain(true);
    });
  }
  glm::vec3 cameraPosition() const { return cameraMove->transform().position(); }

  // Start and site differ only in x, by 20 units, so the flight is a plain sideways move, far
  // beyond the tolerance of the position checks.
  static constexpr glm::vec3 kStart{0.0f, 13.0f, -9.0f};
  static constexpr glm::vec3 kSite{20.0f, 13.0f, -9.0f};
  CameraConfigSO cameraConfig;
  CameraMove* cameraMove = nullptr;
};

TEST_F(UIHelpWithCameraTest, TheCameraComesBackAfterTheWindowCloses) {
  start();
  EventManager::OnStartBuilding.raise(kSite, true, TypeShop::accumulateTree);
  // The camera hands over once it is there.
  const auto arrived = until([this] { return help->targetTypeShop() == TypeShop::accumulateTree; });
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(engine::math::approxEqual(cameraPosition(), kSite));
  const auto shadeAt = until([this] { return shadeShown(); });
  ASSERT_TRUE(shadeAt);
  // Counted from the arrival and not from the first event: the flight's length has no part in the
  // 0.5 s.
  EXPECT_NEAR(*shadeAt - *arrived, 0.5, 1e-3);
  EXPECT_EQ(description->text(), "authored") << "the text comes with the window";
  ASSERT_TRUE(until([this] { return okayShown(); }));
  EXPECT_EQ(description->text(), "The sawyer is held by bandits.");
  EXPECT_TRUE(engine::math::approxEqual(cameraPosition(), kSite)) << "parked while open";

  ASSERT_TRUE(okay->click());
  // Waits for the position itself, as the flight back takes a number of frames that is not fixed
  // here.
  EXPECT_TRUE(until([this] { return engine::math::approxEqual(cameraPosition(), kStart); }));
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
