/*
 * Builds the hero's world with a HUD canvas on top and wires every authored field by hand, so a
 * test can press buttons and read texts, images and active flags straight from pointers. A test
 * sets offers first if it wants other records, then calls startHud, which builds the hero, then
 * the installer and time manager, then the canvas and at its end the level-up choice. offers is
 * read just once, in buildChoice, so a later change has to go to the choice component itself.
 * After that, tests drive the world through events, frames and cardButton.
 */
#pragma once
// The hero of the player tests plus the HUD as the canvas carries it, built in code: level line,
// experience bar and frame, damage overlay, the crystal button with its badge and highlight, the
// three windows (a level-up choice with three cards, the crystal panel, the chest window) and a
// time manager. Protected authored fields are reached through the Test* subclasses.
#include <string>
#include <vector>

#include "../player/hero_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/time_manager.hpp"
#include "game/first_mono_installer.hpp"
#include "game/ui/ui_improve.hpp"
#include "game/ui/ui_improve_control.hpp"
#include "game/ui/ui_player.hpp"

namespace hud_test_support {

class TestUIPlayer : public UIPlayer {
 public:
  using UIPlayer::_amountRareCrystalTxt;
  using UIPlayer::_cristalBtn;
  using UIPlayer::_expirienceBar;
  using UIPlayer::_expirienceParent;
  using UIPlayer::_levelTxt;
  using UIPlayer::_shadowWindow;
  using UIPlayer::_takeDamage;
  using UIPlayer::_uiChest;
  using UIPlayer::_uiImproveControl;
  using UIPlayer::_uIRareCristalControl;
};
class TestImproveControl : public UIImproveControl {
 public:
  using UIImproveControl::_background;
  using UIImproveControl::_lvlUpBackground;
  using UIImproveControl::_outfitConfgis;
  using UIImproveControl::_uiImprove;
};
class TestImprove : public UIImprove {
 public:
  using UIImprove::_increaseTxt;
  using UIImprove::_nameTxt;
};

// Borrowed pointers into the world built last: null until buildHud has run, and valid only as long
// as that world lives.
struct Hud {
  TestUIPlayer* player = nullptr;
  engine::Image* overlay = nullptr;
  engine::Image* bar = nullptr;
  engine::Image* frame = nullptr;
  engine::Text* level = nullptr;
  TestImproveControl* choice = nullptr;
  // Kept in creation order, the same order in which the cards enter _uiImprove, so index 0 means
  // the same card on both sides.
  std::vector<TestImprove*> cards;
  engine::Entity* crystalPanel = nullptr;
  engine::Entity* chest = nullptr;
  engine::Button* crystalButton = nullptr;
  engine::Entity* badge = nullptr;
  engine::Text* badgeText = nullptr;
  engine::Entity* highlight = nullptr;
};

class HudWorldTest : public player_test_support::HeroWorldTest {
 protected:
  // The overlay starts fully transparent, so an alpha above zero seen later comes from the HUD's
  // own code.
  static constexpr float kOverlayAlpha = 0.0f;

  void startHud() {
    startWorld([this](engine::World& world) {
      build(world, {});
      buildHud(world);
    });
  }

  void buildHud(engine::World& world) {
    // Binds the time manager, so the injected fields of the HUD find it.
    world.createEntity("Installer").addComponent<FirstMonoInstaller>();
    timeManager = &world.createEntity("Time").addComponent<TimeManager>();
    engine::Entity& root = world.createEntity("HUD");
    hud.player = &root.addComponent<TestUIPlayer>();

    hud.overlay = &world.createEntity("DamageOverlay", &root).addComponent<engine::Image>();
    hud.overlay->setColor({1.0f, 0.0f, 0.0f, kOverlayAlpha});
    hud.player->_takeDamage = hud.overlay;
    hud.frame = &world.createEntity("Frame", &root).addComponent<engine::Image>();
    hud.player->_expirienceParent = hud.frame;
    hud.bar = &world.createEntity("Bar", &root).addComponent<engine::Image>();
    // An empty bar to begin with: a fill above zero must come from experience shown by the HUD.
    hud.bar->setFillAmount(0.0f);
    hud.player->_expirienceBar = hud.bar;
    hud.level = &world.createEntity("Level", &root).addComponent<engine::Text>();
    hud.player->_levelTxt = hud.level;

    engine::Entity& button = world.createEntity("CrystalButton", &root);
    button.addComponent<engine::Image>();
    hud.crystalButton = &button.addComponent<engine::Button>();
    hud.player->_cristalBtn = {hud.crystalButton};
    // The amount is a child of the badge and the badge a child of the button, so hiding the badge
    // takes its number out of the active hierarchy too.
    hud.badge = &world.createEntity("Badge", &button);
    hud.badgeText = &world.createEntity("Amount", hud.badge).addComponent<engine::Text>();
    hud.player->_amountRareCrystalTxt = hud.badgeText;
    hud.highlight = &world.createEntity("Highlight", &root);
    // Scale zero makes the highlight invisible although its entity is active, so it is the scale
    // and not the active flag that tells whether it shows.
    hud.highlight->transform().setLocalScale(glm::vec3(0.0f));
    hud.player->_shadowWindow = &hud.highlight->transform();

    // The panel and the chest are bare entities without components: enough to see whether the HUD
    // switches them on or off, but nothing of their content runs here.
    hud.crystalPanel = &world.createEntity("RareCrystalPanel", &root);
    hud.player->_uIRareCristalControl = hud.crystalPanel;
    hud.chest = &world.createEntity("Chest", &root);
    hud.player->_uiChest = hud.chest;
    buildChoice(world, root);
  }

  void buildChoice(engine::World& world, engine::Entity& root) {
    engine::Entity& window = world.createEntity("LevelUp", &root);
    hud.choice = &window.addComponent<TestImproveControl>();
    hud.choice->_outfitConfgis = offers;
    hud.choice->_background = &world.createEntity("Shade", &window).addComponent<engine::Image>();
    hud.choice->_lvlUpBackground =
        &world.createEntity("Banner", &window).addComponent<engine::Image>();
    // A fixture may build more than one world. The single pointers are overwritten by each build,
    // but this list would keep the cards of the earlier world in front of the new ones.
    hud.cards.clear();
    for (const char* name : {"Card0", "Card1", "Card2"}) {
      engine::Entity& card = world.createEntity(name, &window);
      // Image, button and offer sit on one entity; cardButton relies on this when it goes from the
      // card's component to its button.
      card.addComponent<engine::Image>();
      card.addComponent<engine::Button>();
      auto& improve = card.addComponent<TestImprove>();
      improve._nameTxt = &world.createEntity("Name", &card).addComponent<engine::Text>();
      improve._increaseTxt = &world.createEntity("Increase", &card).addComponent<engine::Text>();
      hud.cards.push_back(&improve);
      hud.choice->_uiImprove.emplace_back(&improve);
    }
    hud.player->_uiImproveControl = hud.choice;
  }

  float timeScale() { return world().runtime().time().timeScale(); }
  // Waits out the choice's opening, which runs on unscaled time.
  void openingDone() { frames(5); }
  std::size_t shownCards() const {
    std::size_t shown = 0;
    // Asks for the whole hierarchy, so a card whose own flag is still on counts as hidden once its
    // window is closed: three cards in a closed window give 0.
    for (const TestImprove* card : hud.cards) shown += card->entity().activeInHierarchy() ? 1 : 0;
    return shown;
  }
  engine::Button& cardButton(std::size_t index) const {
    // No bounds or null check: the index must be below cards.size(), which is 3 after buildChoice.
    return *hud.cards[index]->entity().getComponent<engine::Button>();
  }

  // What the choice may offer; every outfit of the hero by default.
  std::vector<const OutfitConfigSO*> offers{&swordRecipe.config, &axeRecipe.config,
                                            &pickRecipe.config, &armorRecipe.config,
                                            &helmetRecipe.config};
  // Kept for tests that hide the choice without a pick and so have to resume time themselves.
  TimeManager* timeManager = nullptr;
  Hud hud;
};

}  // namespace hud_test_support
