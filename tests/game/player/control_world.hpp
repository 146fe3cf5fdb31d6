#pragma once
// The steerable hero built by hand: main, control, movement and capsule on the root, the animated
// model with its relay as first child, an optional detector, a smoke trail, the world's stick and
// a level manager whose saved record says whether the tutorial is done.
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/player_control.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_main.hpp"
#include "game/player/player_move.hpp"
#include "game/world/location_main.hpp"
#include "player_world.hpp"

namespace player_test_support {

class ControlHero : public PlayerMain {
 public:
  using PlayerMain::_playerConfigSO;
  using PlayerMain::_scriptOnObjects;
  using PlayerMain::_smokeTrailEffect;
};
class ControlOfHero : public PlayerControl {
 public:
  using PlayerControl::_offsetRotate;
  using PlayerControl::_playerComponent;
};
class MoveOfHero : public PlayerMove {
 public:
  using PlayerMove::_gravity;
  using PlayerMove::_playerComponent;
};
class RelayOfHero : public PlayerAnimationEvent {
 public:
  using PlayerAnimationEvent::_playerComponent;
};
class DetectOfHero : public PlayerDetect {
 public:
  using PlayerDetect::_playerComponent;
};

struct HeroSetup {
  glm::vec3 position{3.0f, 0.0f, -2.0f};
  float yaw = 0.0f;        // degrees about world up
  float offsetYaw = 0.0f;  // the stick's turn
  bool detector = false;   // a detector raises its own (empty) lists every frame
  bool underShip = false;  // the hero stands on a ship at (10, 0, 0)
  bool tutorialDone = false;
};

class ControlWorldTest : public PlayerWorldTest {
 protected:
  ControlWorldTest() {
    config.maxHealth = 100;
    config.speedForward = 6;
    config.speedRotate = 40;
    config.data.level = 1;
    config.data.increaseExpirience = 100;
  }

  // A later world of the same test is swapped in at the end of a frame and started in the next,
  // so frames run until the new hero has had its first frame.
  void startHero(HeroSetup setup = {}) {
    move = nullptr;
    startWorld([this, setup](engine::World& world) { build(world, setup); });
    for (int i = 0; i < 3 && (move == nullptr || !move->started()); ++i) frames(1);
    ASSERT_TRUE(move != nullptr && move->started());
  }

  void build(engine::World& world, const HeroSetup& setup) {
    // Written here, after the previous world has saved its own record on the way out.
    SaveDataManagar::Clear(LevelManager::_keySaveData);
    if (setup.tutorialDone) {
      LevelManager::Data progress;
      progress.isTutorial = true;
      SaveDataManagar::Save(LevelManager::_keySaveData, progress);
    }
    engine::Entity& managers = world.createEntity("LevelManager");
    levelManager = &managers.addComponent<LevelManager>();
    world.container().bind<LevelManager>(levelManager);

    engine::Entity& stick = world.createEntity("Joystick");
    joystick = &stick.addComponent<engine::FloatingJoystick>();

    engine::Entity* parent = nullptr;
    if (setup.underShip) {
      ship = &world.createEntity("Ship");
      ship->transform().setPosition({10.0f, 0.0f, 0.0f});
      parent = ship;
    }
    root = &world.createEntity("Hero", parent);
    root->transform().setPosition(setup.position);
    root->transform().setRotation(engine::math::fromEuler({0.0f, setup.yaw, 0.0f}));
    main = &root->addComponent<ControlHero>();
    main->_playerConfigSO = &config;
    control = &root->addComponent<ControlOfHero>();
    control->_playerComponent = main;
    control->_offsetRotate = engine::math::fromEuler({0.0f, setup.offsetYaw, 0.0f});
    move = &root->addComponent<MoveOfHero>();
    move->_playerComponent = main;
    move->_gravity = 0.0f;
    root->addComponent<engine::CapsuleMover>();

    model = &world.createEntity("Model", root);
    animator = &model->addComponent<engine::Animator>();
    for (const char* name : {"Run", "Death", "Ladder"}) {
      animator->addParameter({name, engine::AnimatorParameterType::boolean, 0.0f});
    }
    animator->addParameter({"SpeedRun", engine::AnimatorParameterType::floating, 0.0f});
    animator->addParameter({"Victory", engine::AnimatorParameterType::trigger, 0.0f});
    model->addComponent<RelayOfHero>()._playerComponent = main;
    main->_scriptOnObjects = {root, model};

    if (setup.detector) {
      engine::Entity& detect = world.createEntity("Detect", root);
      detector = &detect.addComponent<DetectOfHero>();
      detector->_playerComponent = main;
      main->_scriptOnObjects.emplace_back(&detect);
    }

    engine::Entity& smoke = world.createEntity("FX_Smoke", root);
    smokeTrail = &smoke.addComponent<engine::ParticleSystem>();
    smokeTrail->setPlayOnEnable(false);
    main->_smokeTrailEffect = smokeTrail;
  }

  // The stick held at (horizontal, vertical), each in [-1, 1].
  void push(float horizontal, float vertical) {
    joystick->release();
    joystick->press(0, glm::vec2(0.0f));
    joystick->drag(glm::vec2(horizontal, vertical) * joystick->handleRangePixels());
  }
  void release() { joystick->release(); }

  static float yawOf(const glm::quat& rotation) { return engine::math::toEuler(rotation).y; }
  // Degrees between a rotation and the pure yaw `degrees`.
  static float offYaw(const glm::quat& rotation, float degrees) {
    return engine::math::quatAngle(rotation, engine::math::fromEuler({0.0f, degrees, 0.0f}));
  }
  glm::vec3 position() const { return root->transform().position(); }

  PlayerConfigSO config;
  LevelManager* levelManager = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  engine::Entity* ship = nullptr;
  engine::Entity* root = nullptr;
  engine::Entity* model = nullptr;
  ControlHero* main = nullptr;
  ControlOfHero* control = nullptr;
  MoveOfHero* move = nullptr;
  engine::Animator* animator = nullptr;
  DetectOfHero* detector = nullptr;
  engine::ParticleSystem* smokeTrail = nullptr;
};

}  // namespace player_test_support
