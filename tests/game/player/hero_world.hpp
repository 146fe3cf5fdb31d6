/*
 * Builds a hero in code, with its config and five outfit recipes as fixture members that a test
 * can change before the world starts. startHero passes build to the inherited startWorld, and a
 * derived fixture can call build inside a build step of its own. build adds the components, points
 * them at the main component and at the fixture's data, and fills hero and the piece pointers,
 * which mean nothing before it has run.
 */
#pragma once
// The hero as the game assembles it, minus steering and swinging: main, attack, health,
// improvement relay and movement on the root, the model as first child carrying the five outfit
// pieces, and two boost effects.
#include <memory>
#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/render/particle_system.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "player_world.hpp"

namespace player_test_support {

// The test types from here to TestPiece add no behaviour; they make inherited members public, so
// build can wire by hand what would otherwise be out of reach.
class TestHero : public PlayerMain {
 public:
  using PlayerMain::_boostEffects;
  using PlayerMain::_levelUpEffect;
  using PlayerMain::_playerConfigSO;
  using PlayerMain::_scriptOnObjects;
};
class TestAttack : public PlayerAttack {
 public:
  using PlayerAttack::_playerComponent;
  using PlayerAttack::_weapons;
};
class TestHealth : public PlayerHealth {
 public:
  using PlayerHealth::_outfitComponents;
  using PlayerHealth::_playerComponent;
};
class TestMove : public PlayerMove {
 public:
  using PlayerMove::_playerComponent;
};
class TestPiece : public OutfitMain {
 public:
  using OutfitMain::_outfitConfigSO;
  using OutfitMain::_visuals;
};

// Plain pointers to components and entities of the running world, filled by build; none of them
// owns what it points to.
struct Hero {
  TestHero* main = nullptr;
  TestAttack* attack = nullptr;
  TestHealth* health = nullptr;
  TestMove* move = nullptr;
  PlayerImprove* improve = nullptr;
  engine::Entity* root = nullptr;
  std::vector<engine::ParticleSystem*> boostEffects;
  engine::ParticleSystem* levelUpEffect = nullptr;
};

// Which pieces the hero carries; every one by default.
struct Pieces {
  bool sword = true, axe = true, pick = true, bodyArmor = true, helmet = true;
};

class HeroWorldTest : public PlayerWorldTest {
 protected:
  // Runs before the test body, so a test can still override a value before it calls startHero.
  HeroWorldTest() {
    config.maxHealth = 100;
    config.speedForward = 6;
    config.speedRotate = 720;
    config.data.level = 1;
    config.data.increaseExpirience = 100;
    config.data.speedAttackSwordAnim = 1;
    config.data.speedAttackAxeAnim = 1;
    config.data.speedAttackPickAnim = 1;
    config.data.lifeOnHit = 1;
  }

  void startHero(Pieces pieces = {}) {
    startWorld([this, pieces](engine::World& world) { build(world, pieces); });
  }

  // Order matters in two places: main comes before the components that point to it, and the model
  // comes before the effects.
  void build(engine::World& world, Pieces pieces) {
    engine::Entity& root = world.createEntity("Hero");
    root.transform().setPosition({3.0f, 0.0f, -2.0f});
    hero.root = &root;
    hero.main = &root.addComponent<TestHero>();
    hero.main->_playerConfigSO = &config;
    hero.main->_scriptOnObjects = {&root};
    hero.attack = &root.addComponent<TestAttack>();
    hero.attack->_playerComponent = hero.main;
    hero.health = &root.addComponent<TestHealth>();
    hero.health->_playerComponent = hero.main;
    hero.improve = &root.addComponent<PlayerImprove>();
    hero.move = &root.addComponent<TestMove>();
    hero.move->_playerComponent = hero.main;
    // Must stay the first child created on the root, because child(0) is how the model is looked
    // up.
    engine::Entity& model = world.createEntity("Model", &root);
    // Takes the recipe by reference because the address of its config is stored in the piece; a
    // copy local to the lambda would leave that pointer dangling. RootModel is the piece's child
    // 0, which shown relies on, and the tiers enter _visuals in order, so Tier2 has index 1.
    auto piece = [&](const char* name, OutfitRecipe& recipe) {
      engine::Entity& entity = world.createEntity(name, &model);
      engine::Entity& rootModel = world.createEntity("RootModel", &entity);
      auto& outfit = entity.addComponent<TestPiece>();
      outfit._outfitConfigSO = &recipe.config;
      for (const char* tier : {"Tier1", "Tier2", "Tier3"}) {
        outfit._visuals.emplace_back(&world.createEntity(tier, &rootModel));
      }
      return &outfit;
    };
    // The inner assignment fills the fixture's pointer while the same piece joins the list. A
    // piece left out is not created, its pointer stays null and later ones move up: without the
    // axe, the pick has index 1.
    if (pieces.sword) hero.attack->_weapons.emplace_back(sword = piece("Sword", swordRecipe));
    if (pieces.axe) hero.attack->_weapons.emplace_back(axe = piece("Axe", axeRecipe));
    if (pieces.pick) hero.attack->_weapons.emplace_back(pick = piece("Pick", pickRecipe));
    if (pieces.bodyArmor) {
      // Wearables are listed with the health component, while tools are listed with the attack.
      hero.health->_outfitComponents.emplace_back(bodyArmor = piece("BodyArmor", armorRecipe));
    }
    if (pieces.helmet) {
      hero.health->_outfitComponents.emplace_back(helmet = piece("Helmet", helmetRecipe));
    }
    engine::Entity& levelUp = world.createEntity("FX_LevelUp", &root);
    hero.levelUpEffect = &levelUp.addComponent<engine::ParticleSystem>();
    // Keeps the effect from starting by itself when its entity is enabled, so a playing effect
    // means that something started it.
    hero.levelUpEffect->setPlayOnEnable(false);
    hero.main->_levelUpEffect = hero.levelUpEffect;
    // Drops pointers from an earlier build, so the list matches the effects of the current hero.
    hero.boostEffects.clear();
    for (const char* name : {"FX_BoostAura", "FX_BoostSparks"}) {
      auto& effect = world.createEntity(name, &root).addComponent<engine::ParticleSystem>();
      hero.boostEffects.push_back(&effect);
      hero.main->_boostEffects.emplace_back(&effect);
    }
  }

  // Reads the RootModel's own switch and ignores whether its parents are active. The piece must
  // exist, so do not ask for one left out of Pieces.
  static bool shown(const OutfitMain* piece) { return piece->entity().child(0)->activeSelf(); }
  // Gives the index of the first active tier, 0 for Tier1 up to 2 for Tier3, or -1 when none is
  // on. It does not look at RootModel, so a hidden piece can still report a tier; use shown for
  // that.
  static int shownVariant(const TestPiece* piece) {
    for (std::size_t i = 0; i < piece->_visuals.size(); ++i) {
      if (piece->_visuals[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
  }

  // Components receive the address of this object and not a copy made by build.
  PlayerConfigSO config;
  OutfitRecipe swordRecipe{
      TypeOutfit::weapon,
      TypeWeapon::sword,
      {{TypeImprove::damageSword, 10, 2}, {TypeImprove::criticalDamage, 5, 1}}};
  OutfitRecipe axeRecipe{TypeOutfit::weapon,
                         TypeWeapon::axe,
                         {{TypeImprove::damageAxe, 5, 1}, {TypeImprove::speedAttackAxe, 0, 10}}};
  OutfitRecipe pickRecipe{TypeOutfit::weapon,
                          TypeWeapon::pick,
                          {{TypeImprove::damagePick, 5, 1}, {TypeImprove::speedAttackPick, 0, 10}}};
  // Wearables have no tool, so their recipes pass Nothing where the three weapons name theirs.
  OutfitRecipe armorRecipe{TypeOutfit::bodyArmor,
                           TypeWeapon::Nothing,
                           {{TypeImprove::health, 0, 20}, {TypeImprove::protection, 0, 3}}};
  OutfitRecipe helmetRecipe{TypeOutfit::helmet,
                            TypeWeapon::Nothing,
                            {{TypeImprove::vampirism, 0, 1}, {TypeImprove::regeneration, 0, 2}}};
  Hero hero;
  // Null until build creates the piece, and still null afterwards if Pieces switched it off.
  TestPiece* sword = nullptr;
  TestPiece* axe = nullptr;
  TestPiece* pick = nullptr;
  TestPiece* bodyArmor = nullptr;
  TestPiece* helmet = nullptr;
};

}  // namespace player_test_support
